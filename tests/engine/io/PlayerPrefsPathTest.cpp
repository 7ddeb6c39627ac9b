// What the store finds at its path and who may write there: only a regular file that it could read
// is ever replaced or moved aside; links are written through; games sharing a file keep each
// other's changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include "engine/io/FileLock.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PlayerPrefsFile.h"
#include "engine/io/PrefsMerge.h"
#include "tests/engine/io/PlayerPrefsTestSupport.h"

using engine::FileLock;
using engine::PlayerPrefs;
using engine::PlayerPrefsFile;
using prefs_test::FilesStartingWith;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;
namespace fs = std::filesystem;

namespace {

// lstat looks at the link itself instead of following it, so a link gives S_IFLNK even when its
// target is a folder or a device. 0 means that nothing could be looked at there.
mode_t TypeAt(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Parses the bytes on disk instead of asking PlayerPrefs, whose answer could come from changes it
// holds in memory. A file that does not parse and a key that is absent both give -1, so the tests
// store no -1; a value of another type makes std::get throw.
int StoredInt(const fs::path& file, const std::string& key) {
    auto parsed = PlayerPrefsFile::Parse(ReadBytes(file));
    auto it = parsed.entries.find(key);
    return parsed.ok && it != parsed.entries.end() ? std::get<int>(it->second) : -1;
}

// Runs `step` on a thread; when it has not ended after a few seconds (stuck opening a FIFO), opens
// the FIFOs for writing so that it can end, and says it blocked.
bool EndsWithoutBlocking(const std::function<void()>& step, const std::vector<fs::path>& fifos) {
    // The step gets a thread of its own because opening a FIFO for reading blocks until a writer
    // turns up. A plain call could hang the whole test run.
    auto done = std::async(std::launch::async, step);
    if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
    for (auto& f : fifos) {
        // A writer's open releases a reader stuck in its own open, and the close then gives that
        // reader end of file. O_NONBLOCK makes this open fail at once when nobody is reading, so
        // the rescue cannot get stuck itself.
        int fd = ::open(f.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // The step holds references to the caller's locals, so it must be over before this returns.
    done.wait();
    return false;
}

class PlayerPrefsPath : public prefs_test::PrefsFixture {
protected:
    // These tests provoke warnings on purpose. Quiet() only keeps them off stderr; the fixture's
    // listener still captures them for Logged() and LogsWith(), and TearDown puts the level back.
    void SetUp() override {
        PrefsFixture::SetUp();
        Quiet();
    }
    // Empties the folder between the cases of one test. The store is taken off the file first, so
    // a case has to call Reload() before it uses the store again.
    void ClearFolder() {
        PlayerPrefs::SetPath("");
        // remove_all deletes a link and not what it points to, so the link to /dev/null goes and
        // the device stays.
        for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    }
    // Counts the messages, where Logged() only tells whether there is one. The listener keeps
    // warnings and above, so lower levels are not counted.
    int LogsWith(const std::string& fragment) {
        auto logs = Logs();
        return static_cast<int>(std::count_if(
            logs.begin(), logs.end(), [&](auto& l) { return l.find(fragment) != std::string::npos; }));
    }
};

}  // namespace

// Each case puts something other than a regular file at the path, with a readable backup beside
// it, then loads, saves and loads again. What was there, the backup and the list of files must
// come through unchanged, while the store goes on working in memory.
TEST_F(PlayerPrefsPath, WhatIsNotARegularFileIsLeftAloneAndTheSettingsStayInMemory) {
    const fs::path at = path;
    struct Case {
        const char* what;
        std::function<bool()> make;  // false: cannot be made here (a device node without privileges)
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a folder", [&] { return fs::create_directories(at / "inside"); }, "a folder"},
        {"a FIFO", [&] { return ::mkfifo(at.c_str(), 0644) == 0; }, "a FIFO"},
        {"a device", [&] { return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, "a device"},
        {"a link to a device", [&] { return ::symlink("/dev/null", at.c_str()) == 0; },
         "/dev/null: it is a device"},
        {"a link to a folder",
         [&] { return fs::create_directories(dir / "elsewhere") && ::symlink("elsewhere", at.c_str()) == 0; },
         "a folder"},
        {"links that go round",
         [&] {
             // prefs.json points to prefs.json.other, which points back to prefs.json, so
             // following the links ends in an error and not at a file.
             return ::symlink("prefs.json.other", at.c_str()) == 0 &&
                    ::symlink("prefs.json", (dir / "prefs.json.other").c_str()) == 0;
         },
         "too many levels of symbolic links"},
    };
    // The backup's 3 differs from the default 7 asked for below, so the value read tells the two
    // apart: 3 would mean the backup was used, 7 that it was not, and -1 that the read did not
    // finish.
    const std::string backup = PlayerPrefsFile::Serialize({{"x", 3}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFolder();
        if (!c.make()) {
            std::printf("[ skipped  ] %s: %s\n", c.what, std::strerror(errno));
            continue;
        }
        WriteBytes(path + ".bak", backup);
        // Taken before the store touches the path, to be compared after the save and the second
        // load.
        const mode_t type = TypeAt(at);
        const std::string linkTarget = type == S_IFLNK ? fs::read_symlink(at).string() : std::string();
        // The count at the end of the case covers its own two loads only.
        ClearLogs();
        Reload();
        int read = -1;
        ASSERT_TRUE(EndsWithoutBlocking([&] { read = PlayerPrefs::GetInt("x", 7); }, {at}))
            << "the load waited for a writer of the FIFO";
        EXPECT_EQ(read, 7) << "neither it nor the backup is read";
        PlayerPrefs::SetInt("x", 1);
        // Save reports success and clears the unsaved state although nothing reaches the disk:
        // settings that stay in memory are not a failed save that has to be tried again.
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 1) << "the change is kept in memory";
        // The second load shows that the save changed nothing at the path, and it logs the second
        // of the two warnings counted below.
        Reload();
        EXPECT_TRUE(EndsWithoutBlocking([&] { PlayerPrefs::HasKey("x"); }, {at}));

        EXPECT_EQ(TypeAt(at), type) << "it is still there, as it was";
        if (type == S_IFLNK) {
            EXPECT_EQ(fs::read_symlink(at).string(), linkTarget);
        }
        // The type alone would not show that a folder had been swapped for an empty one; its
        // content does.
        if (type == S_IFDIR) {
            EXPECT_TRUE(fs::exists(at / "inside"));
        }
        EXPECT_EQ(ReadBytes(path + ".bak"), backup);
        EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.corrupt-").empty());
        EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.bak.corrupt-").empty());
        EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.tmp").empty());
        EXPECT_TRUE(Logged(c.logged, "left alone"));
        EXPECT_EQ(LogsWith("left alone"), 2) << "once per load";
    }
    // The links to /dev/null must not lead the store to replace the device or to put a lock file
    // beside it, which a run as root would have the rights to do.
    EXPECT_TRUE(fs::exists("/dev/null") && TypeAt("/dev/null") == S_IFCHR);
    EXPECT_FALSE(fs::exists("/dev/null.lock"));
}

// Root reads any file, so the check runs as nobody there.
TEST_F(PlayerPrefsPath, AFileThatCannotBeReadIsLeftAloneAndNotOverwritten) {
    PlayerPrefs::SetInt("x", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetPath("");
    const std::string text = ReadBytes(path);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // mkdtemp makes the folder for its owner alone, so without this the child that gives up root
    // could not even reach the file.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);  // the folder stays writable: only the store holds back

    // Shared by both branches below: run in a child that has given up root, or directly when the
    // test is not root. The values differ so that each source shows: 5 is in the file, 7 is the
    // default and 6 the change in memory.
    auto check = [&] {
        ClearLogs();
        Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("x", 7), 7);
        PlayerPrefs::SetInt("x", 6);
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 6);
        EXPECT_TRUE(Logged(path, "Permission denied"));
        EXPECT_EQ(LogsWith("left alone"), 1);
        PlayerPrefs::SetPath("");
    };
    if (::geteuid() == 0) {
        // Text still waiting in the stdio buffers would be copied into the child and could be
        // printed twice.
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The group has to go first: once the user is no longer root, the process may not
            // change its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
            check();
            // Failures recorded in the child stay in the child's memory, so the exit status
            // carries them to the parent. _exit also skips the fixture's TearDown, which would
            // remove the folder the parent still checks.
            _exit(HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the check as nobody failed (its output is above)";
    } else {
        check();
    }
    struct stat st {};
    // The mode must still be 0, since a replaced file would have a new one. Only then is reading
    // allowed again, to compare the bytes.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0u);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(ReadBytes(path), text);
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.corrupt-").empty());
}

TEST_F(PlayerPrefsPath, ASymbolicLinkIsWrittenThroughToItsTarget) {
    struct Case {
        const char* what;
        std::string link;    // what the link at the path says
        fs::path hop;        // a link in between, when not empty
        std::string target;  // the file that takes the settings, under the folder
    };
    const std::vector<Case> cases = {
        {"an absolute link", (dir / "real" / "settings.json").string(), {}, "real/settings.json"},
        {"a relative link", "real/settings.json", {}, "real/settings.json"},
        {"a chain of links", "hop", dir / "hop", "real/settings.json"},
        {"a link to a file not made yet", "later/new.json", {}, "later/new.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFolder();
        fs::create_directories(dir / "real");
        // None of the targets exists yet, so every case starts with a dangling link. For
        // later/new.json even the folder is missing, as only "real" is made above, and the save
        // has to create it.
        ASSERT_EQ(::symlink(c.link.c_str(), path.c_str()), 0);
        if (!c.hop.empty()) {
            ASSERT_EQ(::symlink("real/settings.json", c.hop.c_str()), 0);
        }
        const fs::path target = dir / c.target;
        Reload();
        // Two saves, so that the second has an earlier file to keep: the target ends with 2 and
        // its backup with 1.
        PlayerPrefs::SetInt("x", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetInt("x", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(TypeAt(path), static_cast<mode_t>(S_IFLNK)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(path).string(), c.link);
        EXPECT_EQ(StoredInt(target, "x"), 2);
        EXPECT_EQ(StoredInt(target.string() + ".bak", "x"), 1) << "the backup sits beside the target";
        EXPECT_FALSE(fs::exists(path + ".bak"));
        Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 2);
        fs::remove(target);  // the backup is found beside the target too
        Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    }
}

TEST_F(PlayerPrefsPath, SomethingAtTheBackupsPathIsLeftAloneAndTheSavesGoOn) {
    for (const char* what : {"folder", "FIFO"}) {
        SCOPED_TRACE(what);
        ClearFolder();
        const fs::path backup = path + ".bak";
        if (std::string(what) == "folder")
            fs::create_directories(backup);
        else
            ASSERT_EQ(::mkfifo(backup.c_str(), 0644), 0);
        const mode_t type = TypeAt(backup);
        Reload();
        // There is no prefs.json at this point, so the load turns to the backup's path, where a
        // FIFO could block it.
        ASSERT_TRUE(EndsWithoutBlocking([] { PlayerPrefs::HasKey("x"); }, {backup}));
        // The first save has no earlier file to back up; the second does, and must succeed without
        // a backup.
        for (int i = 1; i <= 2; ++i) {
            PlayerPrefs::SetInt("x", i);
            EXPECT_TRUE(PlayerPrefs::Save());
        }
        EXPECT_EQ(StoredInt(path, "x"), 2);
        EXPECT_EQ(TypeAt(backup), type);
        EXPECT_TRUE(Logged(backup.string(), "no backup is kept"));
        fs::remove(path);  // a missing file with such a backup starts empty
        Reload();
        ASSERT_TRUE(EndsWithoutBlocking([] { EXPECT_FALSE(PlayerPrefs::HasKey("x")); }, {backup}));
        EXPECT_TRUE(Logged(backup.string(), "not used"));
        EXPECT_EQ(TypeAt(backup), type);
    }
}

TEST_F(PlayerPrefsPath, TwoGamesOnOneFileKeepBothGamesEarnings) {
    constexpr int kRounds = 60;
    PlayerPrefs::SetInt("coins", 100);
    PlayerPrefs::SetInt("improvement", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetPath("");
    int start[2];
    // The pipe is a starting gate and no byte is written to it. A child's read returns at end of
    // file, once every write end is closed: each child closes its own copy, and the parent closes
    // the last one after both forks.
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> games;
    std::fflush(nullptr);
    for (int game = 0; game < 2; ++game) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            char byte;
            (void)!::read(start[0], &byte, 1);  // both start together
            // The rules say how this game's changes join what the other has saved: Difference adds
            // the change made here to the stored number, Larger keeps the higher one. "last" has
            // no rule.
            engine::PrefsMerge rules;
            rules.SetRule("coins", engine::PrefsMerge::Rule::Difference);
            rules.SetRule("improvement", engine::PrefsMerge::Rule::Difference);
            rules.SetRule("level", engine::PrefsMerge::Rule::Larger);
            PlayerPrefs::SetMergeRules(rules);
            PlayerPrefs::SetPath(path);
            int failed = 0;
            for (int round = 0; round < kRounds; ++round) {
                PlayerPrefs::SetInt("coins", PlayerPrefs::GetInt("coins") + 7 + game);
                if (round % 6 == 0) {
                    PlayerPrefs::SetInt("coins", PlayerPrefs::GetInt("coins") - 5);
                    PlayerPrefs::SetInt("improvement", PlayerPrefs::GetInt("improvement") + 1);
                }
                PlayerPrefs::SetInt("level", round * (game + 1));
                PlayerPrefs::SetInt("last", game);
                // A save that found the other game's save too long keeps its changes for the next.
                if (!PlayerPrefs::Save() && ++failed > kRounds) _exit(1);
                // Games save seconds apart; a loop without a pause would keep the lock from the other.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Changes kept back by an earlier failed save go out here, so this one has to succeed
            // or the sums below would fall short.
            if (!PlayerPrefs::Save()) _exit(1);
            _exit(0);
        }
        games.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Game 0 earns 7 a round and game 1 earns 8, so 60 rounds bring 900. Rounds 0, 6, ... 54 are
    // 10 purchases of 5 coins for each game, 100 in all: 100 + 900 - 100 = 900.
    EXPECT_EQ(StoredInt(path, "coins"), 100 + kRounds * (7 + 8) - 2 * 10 * 5);
    EXPECT_EQ(StoredInt(path, "improvement"), 2 + 2 * 10);
    // Game 1 reaches 59 * 2 = 118 and game 0 only 59, so the larger stays whichever game saves
    // last.
    EXPECT_EQ(StoredInt(path, "level"), 2 * (kRounds - 1));
    const int last = StoredInt(path, "last");
    EXPECT_TRUE(last == 0 || last == 1) << last;
}

TEST_F(PlayerPrefsPath, ASaveWaitsForAnotherGamesSaveAndKeepsItsChangesWhenItTakesTooLong) {
    // Leaves 5 in the file and 4 in its backup, so a later read shows which of them it came from.
    for (int x : {4, 5}) {
        PlayerPrefs::SetInt("x", x);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    {
        // The holder is in this same process, so the test relies on the lock shutting out a second
        // taker here too. It is let go at the end of the block.
        FileLock other = FileLock::TryAcquire(PlayerPrefsFile::LockPath(path));
        ASSERT_EQ(other.state(), FileLock::State::Held);
        PlayerPrefs::SetInt("x", 6);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(LogsWith("another game has held"), 1);
        EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
        EXPECT_EQ(StoredInt(path, "x"), 5);

        // Nor does a game that finds the lock taken move a damaged file aside: that is the
        // holder's to do.
        WriteBytes(path, "{\"x\": ");
        Reload();
        // 5 was in the file just damaged and 6 was the change that could not be saved; 4 can only
        // come from the backup.
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 4) << "the backup is read";
        EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.corrupt-").empty());
        PlayerPrefs::SetInt("x", 7);
    }
    // With the lock free again, the save moves the damaged file aside and writes the 7 set while
    // the lock was held.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(StoredInt(path, "x"), 7);
    EXPECT_EQ(FilesStartingWith(dir, "prefs.json.corrupt-").size(), 1u) << "moved aside under the lock";
}

TEST_F(PlayerPrefsPath, TwoGamesSavingAtOnceNeverLeaveTheFileMissingOrPartial) {
    constexpr int kSaves = 150;
    // The text names both its game and its round, so a text from one save beside a round from
    // another does not match.
    auto textOf = [](int game, int round) {
        return std::string(4000, static_cast<char>('a' + game)) + std::to_string(round);
    };
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> games;
    std::fflush(nullptr);
    for (int game = 0; game < 2; ++game) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            char byte;
            (void)!::read(start[0], &byte, 1);  // both start together
            PlayerPrefs::SetPath(path);
            for (int round = 0; round < kSaves; ++round) {
                PlayerPrefs::SetInt("game", game);
                PlayerPrefs::SetInt("round", round);
                PlayerPrefs::SetString("text", textOf(game, round));
                // A save that gives up waiting for the lock fails this test; the coins test lets
                // the next save catch up.
                if (!PlayerPrefs::Save()) _exit(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            _exit(0);
        }
        games.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    int reads = 0, missing = 0, partial = 0, changes = 0;
    std::string last;
    int running = 2;
    while (running > 0) {
        for (pid_t& pid : games) {
            int status = 0;
            // WNOHANG lets the reads go on while the games run. A finished game's entry becomes
            // -1, and the check for a positive pid keeps that from reaching waitpid, where -1
            // means any child.
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                pid = -1;
                --running;
            }
        }
        // ReadBytes gives an empty string for a missing file as well as for an empty one, so a
        // separate open tells missing from partial.
        int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) {
            // Before the first save there is no file yet.
            if (!last.empty()) ++missing;
            continue;
        }
        ::close(fd);
        ++reads;
        std::string text = ReadBytes(path);
        auto parsed = PlayerPrefsFile::Parse(text);
        const auto& e = parsed.entries;
        // Both keys change at every save, so the file holds a text and a round of one save.
        bool whole = parsed.ok && e.contains("round") && e.contains("text");
        if (whole) {
            const auto& t = std::get<std::string>(e.at("text"));
            const int round = std::get<int>(e.at("round"));
            whole = t == textOf(0, round) || t == textOf(1, round);
        }
        if (!whole) ++partial;
        // The first read counts as a change because nothing was read before it, so the check below
        // needs at least one more.
        if (text != last) ++changes;
        last = text;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(partial, 0);
    EXPECT_GT(changes, 1) << "the reads saw saves go on";
    // Both games end with round 149, so it does not matter which of them saved last.
    EXPECT_EQ(StoredInt(path, "round"), kSaves - 1);
    std::printf("[ stats    ] %d reads, %d changes seen\n", reads, changes);
}

TEST_F(PlayerPrefsPath, TemporariesOfAKilledSaveAreRemovedByTheGameThatHoldsTheFile) {
    const std::vector<std::string> stale = {"prefs.json.tmp-4242-0", "prefs.json.bak.tmp-4242-1",
                                            "prefs.json.tmp", "prefs.json.bak.tmp"};
    // Names that only look alike: a different ending after "tmp", or a temporary file of another
    // file. Removing everything that starts with "prefs.json.tmp" would take prefs.json.tmpl too.
    const std::vector<std::string> kept = {"prefs.json.tmpl", "prefs.jsonx.tmp-1-1", "other.json.tmp-1-1"};
    for (auto& n : stale) WriteBytes(dir / n, "{\"x\": ");
    for (auto& n : kept) WriteBytes(dir / n, "mine");
    {
        // While another game holds the file they may be its save in progress.
        FileLock other = FileLock::TryAcquire(PlayerPrefsFile::LockPath(path));
        ASSERT_EQ(other.state(), FileLock::State::Held);
        // This load finds the lock taken, so it has to leave the temporary files alone.
        Reload();
        PlayerPrefs::HasKey("x");
        for (auto& n : stale) EXPECT_TRUE(fs::exists(dir / n)) << n;
        PlayerPrefs::SetPath("");
    }
    // The lock is free now, and loading is enough to clear the stale files; no save is needed.
    Reload();
    PlayerPrefs::HasKey("x");
    for (auto& n : stale) EXPECT_FALSE(fs::exists(dir / n)) << n;
    for (auto& n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
}
