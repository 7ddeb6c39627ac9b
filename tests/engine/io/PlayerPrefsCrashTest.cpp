// A child process saves in a loop and is killed with SIGKILL at random moments; after every kill the
// file (or its backup) holds a whole generation of values: the last one the child finished saving
// or the one it was saving, never a mix and never nothing. Every other kill is aimed inside a save:
// a random wait after the child says it begins one. TOLLRACE_KILLS sets the number of kills
// (scripts/killtest runs a thousand and more).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/PlayerPrefsFile.h"
#include "tests/engine/io/PlayerPrefsTestSupport.h"

using engine::PlayerPrefs;
using engine::PlayerPrefsFile;
using prefs_test::FilesStartingWith;

namespace {

constexpr int kKeys = 12;
constexpr int kDefaultKills = 240;

int Kills() {
    const char* n = std::getenv("TOLLRACE_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : kDefaultKills;
}

std::string TextOf(int generation) {
    // Long enough that a write takes a moment, so some kills land inside it.
    return "generation " + std::to_string(generation) + " " +
           std::string(8000, static_cast<char>('a' + generation % 26));
}

// GCC 12 at -O3 sees an overlapping copy in the inlined std::string insert of "text" + std::string;
// there is none (a false positive of that compiler).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void WriteGeneration(int g) {
    PlayerPrefs::SetInt("generation", g);
    for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), g * 7 + k);
    PlayerPrefs::SetFloat("half", static_cast<float>(g) * 0.5f);
    PlayerPrefs::SetString("text", TextOf(g));
}
#pragma GCC diagnostic pop

struct Message {
    char kind;  // 'R' ready, 'B' begins saving generation, 'D' done saving it
    int generation;
};

void Send(int fd, char kind, int generation) {
    Message m{kind, generation};
    ssize_t n = ::write(fd, &m, sizeof m);
    (void)n;
}

[[noreturn]] void Child(const std::string& path, int fd) {
    PlayerPrefs::SetPath(path);
    int g = PlayerPrefs::GetInt("generation", -1);
    Send(fd, 'R', g);
    for (int n = g + 1; n < g + 1000000; ++n) {
        WriteGeneration(n);
        Send(fd, 'B', n);
        if (!PlayerPrefs::Save()) _exit(3);
        Send(fd, 'D', n);
    }
    _exit(0);
}

// The generation a load sees, after checking that every value belongs to it; -1 when it is not whole.
// GCC 12 at -O3 sees an overlapping copy in the inlined std::string insert of "text" + std::string;
// there is none (a false positive of that compiler).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
int WholeGeneration(const PlayerPrefsFile::Entries& e) {
    auto intOf = [&](const std::string& k) -> std::optional<int> {
        auto it = e.find(k);
        if (it == e.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    };
    auto g = intOf("generation");
    if (!g) return -1;
    for (int k = 0; k < kKeys; ++k)
        if (intOf("k" + std::to_string(k)) != *g * 7 + k) return -1;
    auto half = e.find("half");
    if (half == e.end() || std::get<float>(half->second) != static_cast<float>(*g) * 0.5f) return -1;
    auto text = e.find("text");
    if (text == e.end() || std::get<std::string>(text->second) != TextOf(*g)) return -1;
    return *g;
}
#pragma GCC diagnostic pop

class PlayerPrefsCrash : public prefs_test::PrefsFixture {};

}  // namespace

TEST_F(PlayerPrefsCrash, KilledWhileSavingLeavesTheOldOrTheNewWholeSet) {
    WriteGeneration(0);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetPath("");  // the parent only reads the file from here on

    std::mt19937 rng(20241223);  // the same waits every run
    std::uniform_int_distribution<int> waitMicros(0, 5000), waitInSave(0, 1500);
    const int kills = Kills();
    int last = 0;  // the generation the previous load saw
    int inFlight = 0, advanced = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            Child(path, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        Message ready{};
        ASSERT_EQ(::read(pipeFds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(ready.kind, 'R');
        ASSERT_EQ(ready.generation, last) << "the child read what the last load saw";
        int begun = last, done = last;
        Message m{};
        if (kill % 2 == 1) {
            ASSERT_EQ(::read(pipeFds[0], &m, sizeof m), static_cast<ssize_t>(sizeof m));
            ASSERT_EQ(m.kind, 'B');
            begun = m.generation;
            std::this_thread::sleep_for(std::chrono::microseconds(waitInSave(rng)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        while (::read(pipeFds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
            if (m.kind == 'B') begun = m.generation;
            if (m.kind == 'D') done = m.generation;
        }
        ::close(pipeFds[0]);

        PlayerPrefsFile::Loaded loaded = PlayerPrefsFile::Load(path);
        ASSERT_NE(loaded.source, PlayerPrefsFile::Loaded::Source::Defaults) << "kill " << kill;
        int seen = WholeGeneration(loaded.entries);
        ASSERT_GE(seen, 0) << "kill " << kill << ": a mixed or partial set";
        ASSERT_TRUE(seen == done || seen == begun)
            << "kill " << kill << ": saw " << seen << ", finished " << done << ", saving " << begun;
        if (begun != done) ++inFlight;
        if (seen > last) ++advanced;
        last = seen;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.corrupt-").empty());
    EXPECT_GT(advanced, 0) << "the children got to save";
    // Each child clears what the killed one left half-written: at most the last kill's files stay.
    EXPECT_LE(FilesStartingWith(dir, "prefs.json.tmp-").size() +
                  FilesStartingWith(dir, "prefs.json.bak.tmp-").size(),
              2u);
    std::printf(
        "[ stats    ] %d kills in %.2f s; %d while a save was under way; %d moved the generation on (to "
        "%d)\n",
        kills, seconds, inFlight, advanced, last);
}
