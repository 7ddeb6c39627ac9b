// --record and --replay: a recorded run played back without its pilot, and what a replay refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/app/run/Tollrace.h"

namespace {

// Reads byte for byte, with no newline translation. A file that cannot be opened gives an empty
// string and no failure, so a run that wrote no report shows up as empty report text.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Records `args` (with a fresh store holding `store`) into `recording`; returns its report lines.
std::string Record(const std::string& name, std::vector<std::string> args,
                   const std::filesystem::path& recording, const std::string& store = "") {
    auto report = Temp(name + ".jsonl");
    auto prefs = Temp(name + "-prefs.json");
    // The store and its ".bak" both go, before and after the run, so that neither can carry over
    // into another run. With an empty `store` no file is written, and the run starts with nothing
    // at the --prefs path.
    for (auto suffix : {"", ".bak"}) std::filesystem::remove(prefs.string() + suffix);
    std::filesystem::remove(report);
    if (!store.empty()) std::ofstream(prefs) << store;
    // `args` is a copy, so the caller's list stays as it was. The --prefs path keeps the run on
    // this test's own store.
    args.insert(args.end(),
                {"--record", recording.string(), "--report", report.string(), "--prefs", prefs.string()});
    RunResult r = Tollrace(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("tollrace: recorded"), std::string::npos) << r.output;
    // The report has to be read before the clean-up below deletes it. The EXPECTs above do not end
    // the function, so a failed run still cleans up and returns what it wrote.
    std::string lines = Read(report);
    for (auto suffix : {"", ".bak"}) std::filesystem::remove(prefs.string() + suffix);
    std::filesystem::remove(report);
    return lines;
}

struct Replayed {
    RunResult run;
    std::string report;
};

// Checks nothing itself, because some callers expect a refusal; the exit code and output are
// theirs to judge. No --prefs is passed, so the stored start has to come from the recording. The
// report name is the same for every call, and removing it first keeps one replay from reading
// another's lines.
Replayed Replay(const std::filesystem::path& recording) {
    auto report = Temp("replayed.jsonl");
    std::filesystem::remove(report);
    RunResult r = Tollrace({"--replay", recording.string(), "--report", report.string()});
    std::string lines = Read(report);
    std::filesystem::remove(report);
    return {r, lines};
}

}  // namespace

TEST(Replay, APilotsRunReplaysWithoutThePilotFromItsStoredStartToTheSameReportLines) {
    auto recording = Temp("pilot.rec");
    // A store that changes play: the second level, more starting bills, a livelier steer.
    const std::string lines = Record(
        "pilot", {"--headless", "--autoplay", "--seed", "11", "--levels", "1"}, recording,
        R"({"CurrentLevel": {"int": 1}, "Improvement0Level": {"int": 2}, "SteerSensitivity": {"float": 1.5}})");
    // Shows that the stored level reached the recorded run; without it, equal reports would not
    // prove that the replay restores a stored start.
    ASSERT_NE(lines.find("\"level\":1,"), std::string::npos) << lines;

    // The replay runs on a store of its own in memory: the player's is not read nor written.
    auto home = Temp("replay-home");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // setenv may invalidate the pointer getenv returned, so the value is copied first. Afterwards
    // `oldXdg` serves just to tell an unset variable from a set one.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    // The child process inherits this environment, so the change reaches the replay. It is undone
    // right after, before any check can end the test.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    Replayed replayed = Replay(recording);
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(replayed.run.exitCode, 0) << replayed.run.output;
    EXPECT_NE(replayed.run.output.find("frames, 1 report lines, fingerprint none"), std::string::npos)
        << replayed.run.output;
    EXPECT_EQ(replayed.run.output.find("[error]"), std::string::npos) << replayed.run.output;
    EXPECT_EQ(replayed.report, lines);
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the replay wrote into the user's data folder";
    std::filesystem::remove_all(home);
    std::filesystem::remove(recording);
}

TEST(Replay, AWindowedRunWithUnevenFrameTimesReplaysHeadless) {
    // A window's frames last what the machine gives them; the replay takes those lengths.
    auto recording = Temp("window.rec");
    const std::string lines =
        Record("window", {"--autoplay", "--size", "180x320", "--frames", "240", "--end-after", "2", "win"},
               recording);
    ASSERT_NE(lines.find("\"result\":\"win\""), std::string::npos) << lines;
    // A set keeps one copy of each distinct line, so its size counts different frame lengths, not
    // frames. A run at one fixed length would leave a single entry, and bare "f" lines are not
    // counted at all.
    std::set<std::string> lengths;
    std::istringstream text(Read(recording));
    for (std::string line; std::getline(text, line);)
        if (line.starts_with("f ")) lengths.insert(line);
    EXPECT_GT(lengths.size(), 10u) << "the frames were not of uneven length";

    Replayed replayed = Replay(recording);
    EXPECT_EQ(replayed.run.exitCode, 0) << replayed.run.output;
    EXPECT_EQ(replayed.report, lines);
    std::filesystem::remove(recording);
}

TEST(Replay, ARecordingFromAnotherVersionOrBrokenOrTamperedIsRefusedWithTheReason) {
    auto recording = Temp("short.rec");
    // The returned report lines are not needed here; the recording is the base text that each case
    // below damages.
    Record("short",
           {"--headless", "--autoplay", "--seed", "2", "--frames", "400", "--end-after", "3", "lose"},
           recording);
    const std::string text = Read(recording);
    RunResult version = Tollrace({"--version"});
    std::smatch found;
    ASSERT_TRUE(std::regex_search(version.output, found, std::regex("tollrace (\\S+)"))) << version.output;
    const std::string ours = found[1];
    // Pins the exact form of the version line, which the first case rewrites and whose value its
    // message quotes.
    ASSERT_NE(text.find("\nversion " + ours + "\n"), std::string::npos) << text.substr(0, 200);

    auto changed = Temp("changed.rec");
    // `message` is a part of the expected output, not the whole. Code 2 stands for a recording
    // refused before play, code 1 for one that was played and came out differently.
    struct Case {
        std::string what, text;
        int exitCode;
        std::string message;
    };
    const std::string older = "0.0.1+0123456789ab";
    // Each entry is the good recording with one kind of damage. The cut between lines keeps the
    // newline it finds, so every remaining line is whole and only the missing rest gives it away.
    // The cut in a line keeps four characters from the newline on, so "\nf 0.016" ends as "\nf 0".
    // The binary text gives its length, 10, because a plain C string would stop at the first NUL.
    const std::vector<Case> cases{
        {"another version",
         std::regex_replace(text, std::regex("\nversion \\S+\n"), "\nversion " + older + "\n"), 2,
         changed.string() + " was recorded by version " + older + "; this is version " + ours},
        {"cut between lines", text.substr(0, text.rfind('\n', text.size() / 2) + 1), 2, "truncated: "},
        // Inside a frame line with a length ("f 0.016..."): a bare "f" line could end whole.
        {"cut in a line", text.substr(0, text.find("\nf ", text.size() / 2) + 4), 2,
         "truncated: the last line stops half-way"},
        {"not a recording", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 2,
         changed.string() + ": line 1: not a recording"},
        {"a bad frame",
         std::regex_replace(text, std::regex("\nf\n"), "\nf -1\n", std::regex_constants::format_first_only),
         2, "f needs a frame length in seconds"},
        {"a level beyond the counter's range",
         std::regex_replace(text, std::regex("\nlevel \\d+\n"), "\nlevel 2147483647\n"), 2,
         "level needs a whole number from 0 to 999999"},
        {"an unknown option kept",
         std::regex_replace(text, std::regex("\narguments [^\n]*\n"), "\narguments [\"--prefs\",\"x\"]\n"), 2,
         "arguments: --prefs is not an option a recording keeps"},
        {"another end", std::regex_replace(text, std::regex("\nend \\S+\n"), "\nend 0000000000000000\n"), 1,
         "diverges from the recording:\n  the fingerprint at the end: 0000000000000000 recorded"},
        {"another report",
         std::regex_replace(text, std::regex("\"hash\":\"[0-9a-f]+\""), "\"hash\":\"feed\""), 1,
         "report line 1: hash \"feed\" recorded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A regex that matches nothing returns the text unchanged, and the case would then test an
        // undamaged recording. This stops the test if the recording's format moves away from the
        // patterns.
        ASSERT_NE(c.text, text);
        // The unnamed stream closes at the end of the statement, so the bytes are on file before
        // the replay opens it. Truncation drops the previous case's text.
        std::ofstream(changed, std::ios::binary | std::ios::trunc) << c.text;
        RunResult r = Replay(changed).run;
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        if (c.exitCode == 2) {
            EXPECT_NE(r.output.find("tollrace: "), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(changed.string()), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("is ready"), std::string::npos) << "nothing is played";
        }
    }
    std::filesystem::remove(changed);
    std::filesystem::remove(recording);

    // A recording that could not be kept is refused before the run.
    RunResult folder = Tollrace({"--headless", "--frames", "3", "--record", Temp("").parent_path().string()});
    // The path given is the parent of a name in the temporary folder, so it is that folder itself,
    // which exists.
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.output.find("is a folder"), std::string::npos) << folder.output;
}
