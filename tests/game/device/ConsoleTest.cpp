/*
 * Checks the in-game Console: how it stores, filters and shortens messages, takes them from other
 * threads, opens on a shake and keeps touches on its window away from the game. The tests either
 * hand entries straight to ProcessLogItem or go through Debug::Log and then step the world so the
 * console can take them in. TestWorld has to outlive the console pointer that MakeConsole returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/platform/GlContext.h"
#include "game/device/Console.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;
using Type = Console::LogType;

namespace {

// The lambda fills the local by reference while the scene loads, and one frame runs before the
// console is handed out. The pointer is borrowed and must not be used after its object is
// destroyed.
Console* MakeConsole(TestWorld& world) {
    Console* console = nullptr;
    world.LoadScene([&] { console = GameObject::Create("Console")->AddComponent<Console>(); });
    world.Step();
    return console;
}

Console::Log L(const char* text, Type type = Type::Log) {
    return {1, text, "", type};
}

}  // namespace

TEST(Console, RepeatsCollapseOnlyWhenConsecutiveAndTheLimitDropsTheOldest) {
    TestWorld world;
    Console* c = MakeConsole(world);
    for (const char* m : {"A", "A", "A"}) c->ProcessLogItem(L(m));
    ASSERT_EQ(c->logs.size(), 1u);
    EXPECT_EQ(c->logs[0].count, 3);
    c->logs.clear();
    for (const char* m : {"A", "B", "A"}) c->ProcessLogItem(L(m));
    EXPECT_EQ(c->logs.size(), 3u);
    // The newest entry is a plain "A", so only the type differs here.
    c->ProcessLogItem(L("A", Type::Warning));
    EXPECT_EQ(c->logs.size(), 4u) << "another type is another message";

    c->logs.clear();
    c->restrictLogCount = true;
    c->maxLogCount = 1000;
    // 1001 different texts, so none collapse; the limit of 1000 pushes out "0" and leaves "1" in
    // front.
    for (int i = 0; i <= 1000; ++i) c->ProcessLogItem({1, std::to_string(i), "", Type::Log});
    ASSERT_EQ(c->logs.size(), 1000u);
    EXPECT_EQ(c->logs.front().message, "1");
    c->maxLogCount = 0;  // clamped to one entry, never to none
    // A single new message is enough to trim the list from 1000 entries to one.
    c->ProcessLogItem(L("last"));
    ASSERT_EQ(c->logs.size(), 1u);
}

TEST(Console, FiltersHideWithoutRemovingAndLongMessagesAreCutAtACharacter) {
    TestWorld world;
    Console* c = MakeConsole(world);
    c->ProcessLogItem(L("note"));
    c->ProcessLogItem(L("careful", Type::Warning));
    // Only the view changes: switching the filter back on brings the same entry back.
    c->logTypeFilters[Type::Warning] = false;
    EXPECT_EQ(c->VisibleLogs().size(), 1u);
    c->logTypeFilters[Type::Warning] = true;
    EXPECT_EQ(c->VisibleLogs().size(), 2u);
    c->onlyLastMessage = true;
    EXPECT_EQ(c->VisibleLogs().front()->message, "careful");

    auto cut = [](std::string text) {
        return Console::Log{1, std::move(text), "", Type::Log}.GetTruncatedMessage();
    };
    EXPECT_EQ(cut(std::string(16382, 'x')).size(), 16382u);
    EXPECT_EQ(cut(std::string(20000, 'x')).size(), 16382u);
    // The limit counts characters: 16 381 letters and one "é" (two bytes) stay whole ...
    std::string accented(16381, 'x');
    // The text is now 16383 bytes but 16382 characters, so a limit counted in bytes would split
    // the last letter.
    accented.append("\xC3\xA9");
    EXPECT_EQ(cut(accented), accented);
    // ... and a longer text is cut after its 16 382nd character, whatever its bytes.
    EXPECT_EQ(cut(accented + "tail"), accented);
    std::string wide;
    for (int i = 0; i < 16390; ++i) wide += "\xE2\x82\xAC";  // a euro sign is three bytes
    // 16390 signs go in and 16382 stay, each with its three bytes whole.
    EXPECT_EQ(cut(wide).size(), 3u * 16382u);
}

TEST(ConsoleThreads, MessagesFromManyThreadsAllArriveInEachThreadsOrder) {
    TestWorld world;
    Console* c = MakeConsole(world);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 1000; ++i) {
                std::string line(1, 't');
                line += std::to_string(t);
                line += ' ';
                line += std::to_string(i);
                // Each line differs, as in "t2 17", so repeats cannot collapse and the entries can
                // be counted one by one.
                Debug::Log(line);
            }
        });
    for (auto& th : threads) th.join();
    // The step comes after the joins, so nothing is still being logged when the console catches
    // up.
    world.Step();
    std::map<int, int> next;
    int seen = 0;
    for (auto& log : c->logs) {
        if (log.message.size() < 2 || log.message[0] != 't') continue;
        int t = log.message[1] - '0';
        // Threads may interleave freely, but within one thread the numbers must run 0, 1, 2 and so
        // on. A missing map key starts at 0.
        EXPECT_EQ(std::stoi(log.message.substr(3)), next[t]++) << log.message;
        ++seen;
    }
    EXPECT_EQ(seen, 4000);
}

TEST(ConsoleThreads, ALoggingThreadOutlivesTheConsoleSafely) {
    TestWorld world;
    Console* c = MakeConsole(world);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop) Debug::Log("still here");
    });
    world.Step(3);
    // The writer keeps logging before, during and after the destruction. The test has no
    // expectations of its own: it passes by getting through without a crash or a hang.
    Object::Destroy(c->gameObject());
    world.Step(3);
    stop = true;
    // The thread uses stop by reference, so it must end before the locals go out of scope.
    writer.join();
}

TEST(Console, TheKeyAndShakesToggleTheWindow) {
    TestWorld world;
    Console* c = MakeConsole(world);
    world.StepSeconds(1.0);
    engine::Input::SetAcceleration({0, 3.0f, 0});  // squared length 9: a shake
    world.Step();
    EXPECT_TRUE(c->isVisible);
    world.StepSeconds(0.3);  // still shaking, too soon for another toggle
    engine::Input::SetAcceleration({0, -1.0f, 0});
    world.Step();
    // A second toggle would have hidden the window, so true means the long shake counted once.
    EXPECT_TRUE(c->isVisible);
}

TEST(Console, APressOnTheWindowIsNotTheGamesPointer) {
    // The window has to be drawn for real. Declared before the world, the context is destroyed
    // after it.
    auto context = engine::GlContext::CreateOffscreen(540, 960);
    ASSERT_TRUE(context) << "no offscreen GL context";
    TestWorld world;
    Console* c = MakeConsole(world);
    c->isVisible = true;
    c->ProcessLogItem(L("hello"));
    world.Step();  // drawn once: the host knows where the window is
    world.TouchDown(0, {270, 480});
    world.Step();
    EXPECT_FALSE(engine::Input::GetPointerDown());
    // The press did reach the input system; it is only withheld from the game. The release below
    // must be withheld as well, or the game would see an end without a start.
    EXPECT_TRUE(engine::Input::rawPointer().pressed);
    world.TouchUp(0, {270, 480});
    world.Step();
    EXPECT_FALSE(engine::Input::GetPointerUp());
    c->isVisible = false;
    world.Step(2);
    world.TouchDown(1, {270, 480});
    world.Step();
    EXPECT_TRUE(engine::Input::GetPointerDown()) << "with the window closed the game has the pointer again";
}
