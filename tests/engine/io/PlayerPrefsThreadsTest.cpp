// The store and its file used from several threads at once. Tests that use threads live in suites
// whose names end in "Threads": the tsan preset runs those.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/PlayerPrefsFile.h"
#include "tests/engine/io/PlayerPrefsTestSupport.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;
using engine::PlayerPrefsFile;
using prefs_test::FilesStartingWith;
using prefs_test::ReadBytes;

namespace {
class PlayerPrefsThreads : public prefs_test::PrefsFixture {};
}  // namespace

// The platform's event filter saves on the thread the system reports on.
TEST_F(PlayerPrefsThreads, SaveFromAnotherThreadWhileTheMainThreadWrites) {
    std::atomic<bool> stop{false};
    std::thread saver([&] {
        while (!stop) PlayerPrefs::Save();
    });
    for (int i = 0; i < 2000; ++i) PlayerPrefs::SetInt("n", i);
    stop = true;
    saver.join();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1999);
}

TEST_F(PlayerPrefsThreads, SavesFromAnotherThreadWhileTheFrameLoopFlushes) {
    testing_support::TestWorld w(1.0);  // every frame is past the flush delay
    w.LoadScene([] {});
    std::atomic<bool> stop{false};
    std::thread saver([&] {
        while (!stop) PlayerPrefs::Save();
    });
    for (int i = 0; i < 300; ++i) {
        PlayerPrefs::SetInt("frame", i);
        w.Step();
    }
    stop = true;
    saver.join();
    w.Step(3);  // the flush delay is over for the last change
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("frame"), 299);
}

// Each write has a temporary file of its own: writers that share none of the store's state (two
// games, a tool) never take each other's, and a reader always finds one whole file.
TEST_F(PlayerPrefsThreads, WritesToOneFileFromManyThreadsEachLeaveAWholeFile) {
    constexpr int kWriters = 4, kWrites = 60;
    auto textOf = [](int writer, int n) {
        return PlayerPrefsFile::Serialize(
            {{"writer", writer}, {"n", n}, {"text", std::string(3000, static_cast<char>('a' + writer))}});
    };
    ASSERT_TRUE(PlayerPrefsFile::Write(path, textOf(0, 0), nullptr));
    std::atomic<int> failed{0}, writersLeft{kWriters};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int n = 0; n < kWrites; ++n) {
                std::string error;
                if (!PlayerPrefsFile::Write(path, textOf(w, n), &error)) {
                    ++failed;
                    ADD_FAILURE() << error;
                }
            }
            --writersLeft;
        });
    int reads = 0, bad = 0;
    while (writersLeft > 0) {
        ++reads;
        auto parsed = PlayerPrefsFile::Parse(ReadBytes(path));
        auto w = parsed.entries.find("writer");
        auto n = parsed.entries.find("n");
        if (!parsed.ok || w == parsed.entries.end() || n == parsed.entries.end() ||
            PlayerPrefsFile::Serialize(parsed.entries) !=
                textOf(std::get<int>(w->second), std::get<int>(n->second)))
            ++bad;
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    auto leftovers = FilesStartingWith(dir, "prefs.json.tmp");
    auto backupLeftovers = FilesStartingWith(dir, "prefs.json.bak.tmp");
    EXPECT_TRUE(leftovers.empty() && backupLeftovers.empty());
}
