/*
 * Covers the small services that the rest of the engine leans on: seeded random numbers, touch
 * input, scripted input and log listeners. Script text is parsed into timed events, which are fed
 * into Input, where touches change phase from frame to frame. Input and Random are reached through
 * static calls, so their state is shared by the tests, and those that feed touches without
 * stepping a world reset Input when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/platform/InputScript.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(Random, RangesAndSeeding) {
    Random::InitState(42);
    std::set<int> seen;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is exclusive for whole numbers: 0, 1 and 2 can come up, 3 cannot.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::value();
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // An empty range gives back its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Seeding again with the same number restarts the sequence, so the first draw repeats.
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Input, TouchPhasesAcrossFramesAndBrokenSequences) {
    TestWorld w;
    w.LoadScene([] {});
    w.TouchDown(0, Vector2(10, 20));
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    w.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    w.TouchDown(0, Vector2(15, 20));  // a duplicate down is a move
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last position of the same finger: 15 - 10 in x.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    w.TouchUp(3, Vector2(0, 0));  // unknown finger: ignored
    w.TouchUp(0, Vector2(15, 20));
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    w.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputScript, ParsesAndReportsBadLines) {
    TestWorld w;
    auto s = InputScript::Parse(
        "# comment\n0.5 down 0 1 2\nzz down\n0.7 key Space down\n0.6 fly 1\n"
        "0.8 mouse up 3 4\n0.9 mouse fly 3 4\n",
        "demo.txt");
    // The lines at 0.5, 0.7 and 0.8 survive. Comment lines count too, so the bad ones are reported
    // as 3, 5 and 7.
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[1].key, KeyCode::Space);
    EXPECT_EQ(s.events()[2].kind, InputScript::Event::Kind::MouseUp);
    EXPECT_EQ(s.events()[2].position, Vector2(3, 4));
    EXPECT_TRUE(w.Logged("demo.txt:3"));
    EXPECT_TRUE(w.Logged("demo.txt:5"));
    EXPECT_TRUE(w.Logged("demo.txt:7"));
}

TEST(InputScript, ATimeOrPlaceThatIsNotFiniteIsRefusedWithTheLineAndTheRestPlays) {
    TestWorld w;
    auto s = InputScript::Parse(
        "0.1 down 0 10 10\nnan move 0 20 20\n0.2 move 0 nan 20\n0.3 move 0 30 30\ninf up 0 1 1\n"
        "0.4 up 0 40 40\n0.5 down 0 1 1 1\n",
        "taps.txt");
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_TRUE(w.Logged("taps.txt:2: the time is not a finite number in 'nan move 0 20 20'; line skipped"));
    EXPECT_TRUE(w.Logged("taps.txt:3: expected: <finger> <x> <y>, finite numbers"));
    EXPECT_TRUE(w.Logged("taps.txt:5: the time is not a finite number"));
    EXPECT_TRUE(w.Logged("taps.txt:7: expected: <finger> <x> <y>"));
    s.FeedUntil(1.0);
    EXPECT_TRUE(s.finished());
    InputScript added;
    InputScript::Event e;
    // NaN compares false with everything, so it would have no place in a list sorted by time; Add
    // drops the event just as the parser does.
    e.time = std::nan("");
    added.Add(e);
    EXPECT_TRUE(added.events().empty());
    Input::Reset();
}

TEST(InputScript, EventsAreSortedOnceAndKeepTheirWrittenOrderAtOneTime) {
    TestWorld w;
    auto s = InputScript::Parse(
        "0.5 down 1 5 5\n0.1 down 0 1 1\n0.5 move 1 6 6\n0.3 up 0 1 1\n0.5 up 1 7 7\n", "order.txt");
    std::vector<std::pair<double, InputScript::Event::Kind>> got;
    for (auto& e : s.events()) got.emplace_back(e.time, e.kind);
    using K = InputScript::Event::Kind;
    // The three events at 0.5 belong to one finger, and Down, Move, Up makes sense only in that
    // order, so the sort must be stable.
    EXPECT_EQ(got, (std::vector<std::pair<double, K>>{
                       {0.1, K::Down}, {0.3, K::Up}, {0.5, K::Down}, {0.5, K::Move}, {0.5, K::Up}}));
    // Added events go after those at their time, also behind the ones already fed.
    s.FeedUntil(0.2);
    InputScript::Event late;
    late.time = 0.3;
    late.kind = K::Cancel;
    s.Add(late);
    // Feeding up to 0.2 has used the event at 0.1. The new one lands behind the Up at 0.3, which
    // puts it at index 2.
    EXPECT_EQ(s.events()[2].kind, K::Cancel);
    Input::Reset();
}

TEST(Input, EachOfManyFingersMovesItsOwnTouchAcrossFrames) {
    Input::Reset();
    constexpr int kFingers = 2000;
    // Ids are multiples of 7, so a finger's id differs from its place in the list and a mix-up of
    // the two would show.
    for (int f = 0; f < kFingers; ++f) Input::TouchDown(f * 7, Vector2(static_cast<float>(f), 0));
    for (int f = 0; f < kFingers; f += 2) Input::TouchUp(f * 7, Vector2(static_cast<float>(f), 0));
    Input::BeginFrame();  // the lifted half leaves, the others move up the list
    ASSERT_EQ(Input::touchCount(), kFingers / 2);
    for (int f = 1; f < kFingers; f += 2) Input::TouchMove(f * 7, Vector2(static_cast<float>(f), 1));
    Input::TouchDown(0, Vector2(9, 9));  // a lifted finger comes back as a new touch
    for (int i = 0; i < kFingers / 2; ++i) {
        const Touch& t = Input::GetTouch(i);
        // The odd fingers are left, in their old order: place 3 holds finger number 7, whose id is
        // 49.
        EXPECT_EQ(t.fingerId, (2 * i + 1) * 7);
        EXPECT_EQ(t.position, Vector2(static_cast<float>(2 * i + 1), 1));
        EXPECT_EQ(t.phase, TouchPhase::Moved);
    }
    EXPECT_EQ(Input::GetTouch(kFingers / 2).phase, TouchPhase::Began);
    Input::ReleaseAll();
    Input::TouchMove(7, Vector2(0, 0));  // cancelled: no longer found
    // Finger 7 still stands first in the list for this frame, but the move after ReleaseAll must
    // not reach it.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
    Input::Reset();
}

TEST(Debug, ListenersSeeEveryLevelWithContext) {
    TestWorld w;
    w.LoadScene([] {});
    w.Step();
    auto* go = GameObject::Create("ctx");
    std::vector<std::string> got;
    Connection listener = Debug::AddListener([&](LogType t, const std::string& m, const std::string& c) {
        // Joins level number, message and object name: a plain log is level 0 and an error level
        // 2, and a call without an object adds no name.
        got.push_back(std::to_string(static_cast<int>(t)) + m + c);
    });
    Debug::Log("a", go);
    Debug::LogError("b");
    listener.Disconnect();
    Debug::LogWarning("c");
    EXPECT_EQ(got, (std::vector<std::string>{"0actx", "2b"}));
}
