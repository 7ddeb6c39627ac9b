// The tollrace executable as a user runs it: flags, exit codes, and whole headless runs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "engine/ui/RgbaImage.h"
#include "tests/app/run/Tollrace.h"

// Checks the flag parser in-process, then the built program from outside. Tollrace() runs the
// executable with a list of arguments and hands back its exit code and output, which the tests
// match against expected messages before reading the files the run left. Stores, scripts and
// pictures live at paths from Temp(), and a test removes its own at the end. The prefs file is the
// one thing carried from run to run: tests of the stored level counter pass the same path again,
// or plant or delete the file first. Two environment variables, LD_DEBUG and TOLLRACE_CONTENT,
// reach the program by inheritance, so they are put back before other tests run.
TEST(AppOptions, FlagsAndTheirErrors) {
    // --end-after takes two arguments, the seconds and the result, so both "2.5" and "lose" belong
    // to it and --autoplay must still be read as a flag of its own.
    auto ok = app::ParseOptions({"--headless", "--frames", "30", "--end-after", "2.5", "lose", "--autoplay",
                                 "--pilot", "center", "--report", "runs.jsonl", "--levels", "2"});
    ASSERT_FALSE(ok.error);
    EXPECT_EQ(ok.options.pilot, "center");
    EXPECT_EQ(ok.options.report, "runs.jsonl");
    EXPECT_EQ(ok.options.levels, 2);
    // An empty command line is valid and leaves the pilot at its default.
    EXPECT_EQ(app::ParseOptions({}).options.pilot, "greedy");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 30);
    EXPECT_FLOAT_EQ(ok.options.endAfter, 2.5f);
    EXPECT_FALSE(ok.options.endWin);
    EXPECT_TRUE(ok.options.autoplay);
    // The first entry spells out its type because the list's element type is deduced from it; the
    // bare braces after it are then converted. The cases cover a missing value, a value that is no
    // number, out of range or not finite, an unknown name, an empty path, and --replay beside
    // --seed or --autoplay.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames", "-1"},
                                         {"--frames"},
                                         {"--end-after", "3"},
                                         {"--end-after", "x", "win"},
                                         {"--end-after", "1", "draw"},
                                         {"--size", "12"},
                                         {"--pilot", "wild"},
                                         {"--report", ""},
                                         {"--stats", ""},
                                         {"--end-after", "nan", "win"},
                                         {"--end-after", "inf", "lose"},
                                         {"--check-level", ""},
                                         {"--input", ""},
                                         {"--levels", "0"},
                                         {"--levels", "two"},
                                         {"--replay", "run.rec", "--seed", "3"},
                                         {"--replay", "run.rec", "--autoplay"},
                                         {"--bogus"}})
        EXPECT_TRUE(app::ParseOptions(bad).error) << bad[0];
}

TEST(AppRun, UnknownFlagPrintsUsageAndExitsTwo) {
    // Exit code 2 stands for a refused command line, apart from the 1 that --check-level gives for
    // a bad file.
    RunResult r = Tollrace({"--fly"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("unknown option '--fly'"), std::string::npos);
    EXPECT_NE(r.output.find("usage: tollrace"), std::string::npos);
}

TEST(AppRun, AFlagValueThatWouldNeverEndOrCheckNothingPrintsUsageAndExitsTwo) {
    // No clock ever compares as past nan or reaches inf, so such an --end-after would never end
    // the level.
    for (std::vector<std::string> args : {std::vector<std::string>{"--check-level", ""},
                                          {"--headless", "--end-after", "nan", "win"},
                                          {"--headless", "--end-after", "inf", "lose"}}) {
        RunResult r = Tollrace(args);
        EXPECT_EQ(r.exitCode, 2) << args[1];
        EXPECT_NE(r.output.find("usage: tollrace"), std::string::npos) << r.output;
    }
}

TEST(AppRun, CheckLevelRefusesWhatIsNotALevelFileWithoutBlockingOrCrashing) {
    auto fifo = Temp("level-fifo.json");
    // Opening a FIFO to read waits for a writer, and none comes here, so the program has to look
    // at the file's type before it opens it. mkfifo also fails if something already stands at the
    // path.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto huge = Temp("huge-number.json");
    // 1e400 is beyond the largest double, about 1.8e308. It is the third coordinate of the second
    // point, hence points[1][2], and its "1" is the 36th character of the line, hence column 36.
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // run.
    std::ofstream(huge) << R"({"track": {"points": [[0,0,0],[0,0,1e400]]}})";
    // In the messages "$" is the root of the document, used when the path itself is refused and
    // there is no place inside to point at. /dev/zero has no end, so reading it whole would never
    // finish.
    const std::pair<std::string, std::string> cases[] = {
        {fifo.string(), fifo.string() + ": $: is a FIFO, not a regular file"},
        {"/dev/zero", "/dev/zero: $: is a device, not a regular file"},
        {std::filesystem::temp_directory_path().string(), ": $: is a folder, not a file"},
        {huge.string(),
         huge.string() + ": $.track.points[1][2]: number out of range at line 1, column 36: 1e400"},
    };
    for (auto& [file, message] : cases) {
        RunResult r = Tollrace({"--check-level", file});
        EXPECT_EQ(r.exitCode, 1) << file;
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    }
    for (auto& f : {fifo, huge}) std::filesystem::remove(f);
}

TEST(AppRun, CheckLevelSummarisesAGoodFileAndExplainsABadOne) {
    RunResult good = Tollrace({"--check-level", Content("levels/level_00_start.json")});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_NE(good.output.find("Meadow Run: 9 track points (open, about"), std::string::npos) << good.output;

    auto bad = Temp("bad-level.json");
    // Left open after the last item: the uses below add the closing bracket and an "expect"
    // object, so they differ in the promises alone.
    const std::string race =
        R"({"track": {"points": [[0,0,0],[0,0,400]]}, "items": [{"type": "finish", "at": 0.9}, {"type": "botSpawner", "count": 3})";
    // The paths count from zero, so the first item is items[0]. In the second case greedy is a
    // known pilot and the message has to name speedy.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"track": {"points": [[0,0,0],[0,0,40]]}, "items": [{"type": "cashGate", "at": 0.2, "effect": "Divide", "value": 2}]})",
         "$.items[0].effect: expected one of Plus, Minus, Multiply"},
        {race + R"(], "expect": {"greedy": "win", "speedy": "win"}})",
         "$.expect.speedy: unknown pilot \"speedy\" (known: greedy, car, boat, flyer, cautious, center)"},
    };
    for (auto& [text, message] : cases) {
        std::ofstream(bad) << text;
        RunResult r = Tollrace({"--check-level", bad.string()});
        EXPECT_EQ(r.exitCode, 1) << text;
        EXPECT_NE(r.output.find(bad.string() + ": " + message), std::string::npos) << r.output;
    }
    // The same race with just the known pilot passes, which shows that speedy alone caused the
    // refusal above.
    std::ofstream(bad) << race + R"(], "expect": {"greedy": "win"}})";
    EXPECT_EQ(Tollrace({"--check-level", bad.string()}).exitCode, 0);
    std::filesystem::remove(bad);
}

TEST(AppRun, CheckLevelWantsARaceWithOneBotSpawnerOneFinishAndALookForEveryBot) {
    // Ends inside the items array; a case supplies the items and closes both the array and the
    // document.
    const std::string track = R"({"track": {"points": [[0,0,0],[0,0,400]]}, "items": [)";
    // A missing kind has no entry to blame, so its message points at $.items. A surplus one points
    // at the entry itself: the second botSpawner is the third item, items[2]. In the last case the
    // spawner is the second item, so its count is items[1].count.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"type": "finish", "at": 0.9}]})",
         "$.items: a race needs exactly one botSpawner, this level has 0"},
        {R"({"type": "botSpawner", "count": 3}]})",
         "$.items: a race needs exactly one finish, this level has 0"},
        {R"({"type": "finish", "at": 0.9}, {"type": "botSpawner", "count": 3}, {"type": "botSpawner", "count": 1}]})",
         "$.items[2]: a level has one botSpawner"},
        {R"({"type": "finish", "at": 0.9}, {"type": "botSpawner", "count": 15}]})",
         "$.items[1].count: 15 bots but 14 colour sets"},
    };
    auto file = Temp("race-level.json");
    for (auto& [items, message] : cases) {
        std::ofstream(file) << track + items;
        RunResult r = Tollrace({"--check-level", file.string()});
        EXPECT_EQ(r.exitCode, 1) << items;
        EXPECT_NE(r.output.find(file.string() + ": " + message), std::string::npos) << r.output;
    }
    // The other side of the limit: 15 bots were refused for 14 colour sets, and 14 must pass.
    std::ofstream(file) << track + R"({"type": "finish", "at": 0.9}, {"type": "botSpawner", "count": 14}]})";
    EXPECT_EQ(Tollrace({"--check-level", file.string()}).exitCode, 0);
    std::filesystem::remove(file);
}

TEST(AppRun, AScriptedTapOnTheStartScreenStartsTheRace) {
    auto script = Temp("tap.txt");
    // A line starts with its time in seconds. The press at 0.6 s and the release at 0.7 s are at
    // the same spot, which makes them a tap; 90 frames at 60 a second last 1.5 s, so the run goes
    // on well past it.
    std::ofstream(script) << "0.6 down 0 270 300\n0.7 up 0 270 300\n";
    auto prefs = Temp("tap-prefs.json");
    RunResult r =
        Tollrace({"--headless", "--input", script.string(), "--frames", "90", "--prefs", prefs.string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("The race starts"), std::string::npos) << r.output;
    for (auto& f : {script, prefs}) std::filesystem::remove(f);
}

// SDL links the display servers' and the sound servers' libraries; a run that draws nothing
// must not load them. The loader's own trace says what was loaded.
TEST(AppRun, AHeadlessRunLoadsNoSdlUnlessItDraws) {
    auto prefs = Temp("nosdl-prefs.json");
    auto shot = Temp("nosdl.png");
    // Makes the dynamic loader list the files it handles on the error stream of the child, which
    // inherits the variable. It has to be unset after the two runs, or the trace would fill the
    // output of later tests.
    setenv("LD_DEBUG", "files", 1);
    RunResult headless = Tollrace({"--headless", "--frames", "5", "--prefs", prefs.string()});
    RunResult drawn =
        Tollrace({"--headless", "--frames", "2", "--screenshot", shot.string(), "--prefs", prefs.string()});
    unsetenv("LD_DEBUG");
    EXPECT_EQ(headless.exitCode, 0);
    // Guards the checks below: without a trace in the output, finding no SDL there would prove
    // nothing.
    EXPECT_NE(headless.output.find("libstdc++"), std::string::npos) << "no loader trace";
    for (const char* library : {"libSDL2", "libX11", "libwayland-client", "libpulse", "libasound"})
        EXPECT_EQ(headless.output.find(library), std::string::npos) << library;
    EXPECT_EQ(drawn.exitCode, 0);
    EXPECT_NE(drawn.output.find("libSDL2"), std::string::npos);  // the trace does show it when used
    for (auto& f : {prefs, shot}) std::filesystem::remove(f);
    // Removing a file that is not there returns false and does not throw, so this holds whether or
    // not the run left a backup.
    std::filesystem::remove(prefs.string() + ".bak");
}

// A window's run (the offscreen video driver) that races and takes its picture at the last frame:
// the drawn path the address sanitizer build must see.
TEST(AppRun, ADrawnRaceTakesItsScreenshotAtTheLastFrame) {
    auto prefs = Temp("drawn-prefs.json");
    auto shot = Temp("drawn.png");
    // 240 frames are 4 s at 60 a second. Autoplay starts the race at about 0.8 s, so the last
    // frame falls well after the start screen.
    RunResult r = Tollrace({"--autoplay", "--frames", "240", "--size", "90x160", "--screenshot",
                            shot.string(), "--prefs", prefs.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    auto picture = engine::RgbaImage::Load(shot.string());
    ASSERT_FALSE(picture.empty()) << r.output;
    EXPECT_EQ(picture.width, 90);
    EXPECT_EQ(picture.height, 160);
    int colours = 0;  // a drawn scene, not one cleared colour
    // Four bytes to a pixel: the loop starts at the second one and compares its red, green and
    // blue with those of the first, leaving alpha out. The sum is thus the number of pixels unlike
    // the first, not of distinct colours; 1000 is about 7% of the 90 x 160 = 14400.
    for (size_t i = 4; i < picture.pixels.size(); i += 4)
        colours +=
            !std::equal(picture.pixels.begin(), picture.pixels.begin() + 3, picture.pixels.begin() + i);
    EXPECT_GT(colours, 1000);
    for (auto& f : {prefs, shot}) std::filesystem::remove(f);
    std::filesystem::remove(prefs.string() + ".bak");
}

// Every file a run writes refuses a FIFO or a folder at its path with the reason, and the run
// ends with its exit code rather than waiting for a reader.
TEST(AppRun, AnOutputPathThatIsAFifoOrAFolderIsAnErrorNotAHang) {
    const auto fifo = Temp("out.fifo");
    // Opening a FIFO to write waits for a reader, and nobody reads this one, so a writer that just
    // opened its path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = std::filesystem::temp_directory_path();
    const auto prefs = Temp("fifo-prefs.json");
    const std::string level = Content("levels/level_00_start.json");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    for (const std::string& at : {fifo.string(), folder.string()}) {
        // The exit code depends on the flag: --record is refused with 2 like a bad command line,
        // while statistics or a picture that cannot be written give 1.
        const Case cases[] = {
            {{"--headless", "--frames", "2", "--stats", at}, 1},
            {{"--headless", "--frames", "2", "--screenshot", at}, 1},
            {{"--headless", "--frames", "2", "--record", at}, 2},
            {{"--preview-level", level, at}, 1},
            // The report goes as its level is left; the run goes on without it.
            {{"--headless", "--autoplay", "--end-after", "0.2", "win", "--levels", "1", "--report", at}, 0},
        };
        for (const Case& c : cases) {
            auto args = c.args;
            // The game runs get a store of their own; --preview-level takes its level and its
            // picture as plain arguments, so nothing is added to them.
            if (args[0] == "--headless") args.insert(args.end(), {"--prefs", prefs.string()});
            RunResult r = Tollrace(args);
            EXPECT_EQ(r.exitCode, c.exitCode) << testing::PrintToString(args) << ": " << r.output;
            // The reason must fit the path at hand, so a general failure message would not pass.
            EXPECT_NE(r.output.find(at == fifo.string() ? "is a FIFO" : "is a folder"), std::string::npos)
                << testing::PrintToString(args) << ": " << r.output;
        }
    }
    // A writer that put a new file in place of what stood at the path would have turned the FIFO
    // into a regular file.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo) << "left alone";
    for (auto& f : {fifo, prefs}) std::filesystem::remove(f);
    std::filesystem::remove(prefs.string() + ".bak");
}

TEST(AppRun, AnInputScriptThatIsNotAFileIsReportedAndTheGameRuns) {
    auto fifo = Temp("input-fifo.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto prefs = Temp("input-prefs.json");
    // Unlike a bad output path for --stats, an unreadable script does not fail the run: the reason
    // is printed and the exit code stays 0.
    RunResult r =
        Tollrace({"--headless", "--input", fifo.string(), "--frames", "5", "--prefs", prefs.string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("Input script " + fifo.string() +
                            ": is a FIFO, not a regular file; running without scripted input"),
              std::string::npos)
        << r.output;
    for (auto& f : {fifo, prefs}) std::filesystem::remove(f);
    std::filesystem::remove(prefs.string() + ".bak");
}

namespace {

// The names of the shipped levels in the order the counter picks them: the start level first.
std::vector<std::string> ShippedLevelNames() {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(Content("levels")))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory is listed in no particular order; sorting is what makes a position in this list
    // equal the game's level index.
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (auto& f : files) {
        std::ifstream in(f);
        // A level without a name still adds an empty string, so the later names keep their
        // positions.
        names.push_back(nlohmann::json::parse(in).value("name", ""));
    }
    return names;
}

}  // namespace

TEST(AppRun, ThreeWonLevelsInARowMoveTheStoredCounter) {
    const int last = static_cast<int>(ShippedLevelNames().size()) - 1;
    // Three wins in a row need levels 0, 1 and 2 to exist.
    ASSERT_GE(last, 2);
    auto prefs = Temp("prefs.json");
    std::vector<int> counters;
    // The runs share one prefs file, so each goes on from the counter the one before stored. 240
    // frames are 4 s, past the continue at 3.1 s, yet too short for another win, which at the same
    // pace would come at 3.1 + 1.3 = 4.4 s.
    for (int run = 0; run < 3; ++run) {
        // One level per run: tap at 0.5 s, start at 0.8 s, won at 1.3 s, double at 1.8 s, continue
        // at 3.1 s.
        RunResult r = Tollrace({"--headless", "--autoplay", "--end-after", "0.5", "win", "--frames", "240",
                                "--prefs", prefs.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(prefs);
        auto doc = nlohmann::json::parse(in);
        // The store wraps a value in an object keyed by its type, hence the step through "int".
        counters.push_back(doc["CurrentLevel"]["int"].get<int>());
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3})) << "the counter counts the levels won";
    for (auto suffix : {"", ".bak"}) std::filesystem::remove(prefs.string() + suffix);
}

TEST(AppRun, LevelsStopsTheRunOnceThatManyLevelsEndedAndWereReported) {
    auto prefs = Temp("levels-prefs.json");
    auto report = Temp("levels-report.jsonl");
    // Without the flag these frames would play for half an hour.
    RunResult r = Tollrace({"--headless", "--autoplay", "--end-after", "0.5", "win", "--levels", "2",
                            "--frames", "100000", "--prefs", prefs.string(), "--report", report.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(report);
    std::vector<int> levels;
    // The report holds one JSON document to a line, so it is parsed line by line and not as a
    // whole.
    for (std::string line; std::getline(in, line);) levels.push_back(nlohmann::json::parse(line)["level"]);
    // Comparing the whole list checks the order and also that no third level was reported before
    // the run stopped.
    EXPECT_EQ(levels, (std::vector<int>{0, 1}));
    for (auto& f : {prefs, report}) std::filesystem::remove(f);
    std::filesystem::remove(prefs.string() + ".bak");
}

TEST(AppRun, StoredCounterBeyondTheLevelsWrapsToALevelThereIs) {
    auto prefs = Temp("bad-prefs.json");
    // Plants a store with the counter alone, far past the shipped levels.
    std::ofstream(prefs) << R"({"CurrentLevel": {"int": 99}})";
    RunResult r = Tollrace({"--headless", "--frames", "5", "--prefs", prefs.string()});
    EXPECT_EQ(r.exitCode, 0);
    const auto names = ShippedLevelNames();
    const int last = static_cast<int>(names.size()) - 1;
    // Keeps the remainder below from dividing by zero when level 0 is the sole file.
    ASSERT_GE(last, 1);
    // Level 0 is played for counter 0 only; from 1 on the counter cycles through levels 1 to last.
    // With last = 4, counter 99 gives 1 + 98 % 4 = 3, which the message, counting from one, calls
    // Level 4.
    const int playing = 1 + (99 - 1) % last;
    EXPECT_EQ(r.output.find("beyond"), std::string::npos) << "a counter past the files is normal";
    EXPECT_NE(r.output.find("Level " + std::to_string(playing + 1) + " is ready: " + names[playing]),
              std::string::npos)
        << r.output;
    // Wrapping chooses the level to play and must not be written back: the stored counter stays
    // 99.
    std::ifstream in(prefs);
    EXPECT_EQ(nlohmann::json::parse(in)["CurrentLevel"]["int"].get<int>(), 99);
    for (auto suffix : {"", ".bak"}) std::filesystem::remove(prefs.string() + suffix);
}

TEST(AppRun, StatsGiveTheRunsFiguresOrFailTheRunWhenTheyCannotBeWritten) {
    auto stats = Temp("stats.json");
    auto prefs = Temp("stats-prefs.json");
    RunResult r =
        Tollrace({"--headless", "--frames", "20", "--prefs", prefs.string(), "--stats", stats.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(stats);
    auto doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["frames"].get<int>(), 20);
    EXPECT_GT(doc["firstFrameSeconds"].get<double>(), 0.0);
    // Both times are measured from a common start, so after 20 frames the last must be later than
    // the first.
    EXPECT_GT(doc["lastFrameSeconds"].get<double>(), doc["firstFrameSeconds"].get<double>());
    // Memory use varies with the machine, so it is held to a loose floor of one megabyte.
    EXPECT_GT(doc["peakResidentBytes"].get<double>(), 1e6);
    EXPECT_GT(doc["cpuSeconds"].get<double>(), 0.0);
    EXPECT_EQ(doc["drawCallsMax"].get<int>(), 0);  // headless without a screenshot draws nothing

    const auto folder = std::filesystem::temp_directory_path().string();
    // A folder cannot be written as a file. The frames can still be played, but figures that were
    // asked for and not delivered turn the exit code to 1.
    r = Tollrace({"--headless", "--frames", "2", "--prefs", prefs.string(), "--stats", folder});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("--stats: " + folder + ": is a folder"), std::string::npos) << r.output;
    for (auto suffix : {"", ".bak"}) std::filesystem::remove(prefs.string() + suffix);
    std::filesystem::remove(stats);
}

TEST(AppRun, CaptureModelsWritesAPictureOfTheCharacterAndEachVehicle) {
    // The folder may be left out, so the parser has to see that --headless is the next flag and
    // not take it as the folder's name.
    auto parsed = app::ParseOptions({"--capture-models", "--headless"});
    ASSERT_FALSE(parsed.error);
    EXPECT_TRUE(parsed.options.captureModels);
    EXPECT_TRUE(parsed.options.captureFolder.empty()) << "the folder is optional";
    EXPECT_TRUE(parsed.options.headless);

    auto folder = Temp("captures");
    // Clears what an earlier run may have left, so the pictures loaded below come from this one.
    std::filesystem::remove_all(folder);
    RunResult r = Tollrace({"--capture-models", folder.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* key : {"Character", "Car", "Boat", "Flyer"}) {
        auto picture = engine::RgbaImage::Load((folder / (std::string(key) + ".png")).string());
        ASSERT_FALSE(picture.empty()) << key;
        EXPECT_EQ(picture.width, 512);
        int drawn = 0;  // opaque pixels: the model, on a clear background
        // Starts at byte 3 and steps by 4, which visits the alpha bytes alone.
        for (size_t i = 3; i < picture.pixels.size(); i += 4) drawn += picture.pixels[i] > 0;
        EXPECT_GT(drawn, 5000) << key;
        // Half of 512 x 512 is 131072 pixels; an opaque background would go over it, and an empty
        // picture stays under the 5000 above.
        EXPECT_LT(drawn, 512 * 512 / 2) << key;
    }
    std::filesystem::remove_all(folder);
}

TEST(AppRun, PreviewLevelDrawsTheLevelFromAboveOrSaysWhatIsWrong) {
    auto picture = Temp("preview.png");
    RunResult r = Tollrace({"--preview-level", Content("levels/level_00_start.json"), picture.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    auto image = engine::RgbaImage::Load(picture.string());
    ASSERT_FALSE(image.empty());
    // The longer side is fixed at 1024 and the other follows the level's shape.
    EXPECT_EQ(std::max(image.width, image.height), 1024);
    // The start level runs north: a tall picture, with water at its corners.
    EXPECT_GT(image.height, image.width);
    // The bytes run red, green, blue, alpha, so the check asks for more blue than red and not for
    // an exact colour.
    const std::uint8_t* corner = image.at(0, 0);
    EXPECT_GT(corner[2], corner[0]) << "water blue";
    // Has to go before the next run, which is given the same path and is checked for leaving no
    // picture there.
    std::filesystem::remove(picture);

    RunResult bad = Tollrace({"--preview-level", Content("config/art.json"), picture.string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(picture));
}

namespace {

// A copy of the shipped content with DebugMode set as asked; TOLLRACE_CONTENT points at it while the
// object lives.
class ContentWithDebugMode {
public:
    // TOLLRACE_CONTENT must be set already, since a std::string cannot be made from the null that
    // getenv returns otherwise. Its value is kept as a copy for the destructor to put back.
    explicit ContentWithDebugMode(bool on) : shipped_(std::getenv("TOLLRACE_CONTENT")) {
        // The copy below throws on a file that already exists, so a folder left by an interrupted
        // run has to go first.
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(shipped_, dir_, std::filesystem::copy_options::recursive);
        std::ifstream in(dir_ / "config/data.json");
        auto data = nlohmann::json::parse(in);
        data["DebugMode"] = on;
        // The unnamed stream is flushed and closed at the end of this statement, before a run can
        // read the file.
        std::ofstream(dir_ / "config/data.json") << data.dump();
        setenv("TOLLRACE_CONTENT", dir_.c_str(), 1);
    }
    ~ContentWithDebugMode() {
        // Restored before the folder is deleted, so the variable never names a folder that is
        // gone.
        setenv("TOLLRACE_CONTENT", shipped_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }

private:
    std::string shipped_;
    std::filesystem::path dir_ = Temp("debug-content");
};

}  // namespace

TEST(AppRun, TheDebugKeysEndARunningRaceOnlyWithDebugMode) {
    auto script = Temp("keys.txt"), prefs = Temp("keys-prefs.json");
    // L on the start menu, the tap that starts the race, then W while it runs.
    std::ofstream(script) << "0.3 key L down\n0.35 key L up\n0.6 down 0 270 300\n0.7 up 0 270 300\n"
                             "2.0 key W down\n2.05 key W up\n";
    // Both passes play the same script, so the setting is the one thing that can change the
    // result.
    for (bool debug : {false, true}) {
        // Lives to the end of the pass: the run sees the copied content, and the shipped one is
        // back before the next copy is made.
        ContentWithDebugMode content(debug);
        // The second pass must not begin from what the first one stored.
        std::filesystem::remove(prefs);
        RunResult r = Tollrace(
            {"--headless", "--input", script.string(), "--frames", "240", "--prefs", prefs.string()});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("The race starts"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("The level ends: lost"), std::string::npos) << "L on the start menu";
        // One check for both passes: a win must be reported with DebugMode on and must not be with
        // it off. W comes at 2 s of a 4 s run, which leaves time for the level to end.
        EXPECT_EQ(r.output.find("The level ends: won") != std::string::npos, debug) << r.output;
    }
    for (auto& f : {script, prefs}) std::filesystem::remove(f);
    std::filesystem::remove(prefs.string() + ".bak");
}

// A player who closes the game on the win card (the system sends SIGTERM) keeps the win: the next
// level and the coins are stored as the player crosses the line.
TEST(AppRun, ARunEndedBySigtermOnTheWinCardKeepsTheWin) {
    auto prefs = Temp("sigterm-prefs.json"), out = Temp("sigterm-out.txt"), script = Temp("sigterm-tap.txt");
    std::ofstream(script) << "0.6 down 0 270 300\n0.7 up 0 270 300\n";
    // The terminal's interrupt must keep the win just as the system's request to end does.
    for (int signal : {SIGTERM, SIGINT}) {
        // With no counter stored, the 1 read at the end can come from this run's win alone.
        std::filesystem::remove(prefs);
        // Started by hand, because the test needs the process id to send a signal while the game
        // is still running.
        pid_t child = fork();
        if (child == 0) {
            // The alarm outlives execl, so a game that ignores the signal is killed after 120 s
            // and waitpid below still returns.
            alarm(120);
            FILE* f = std::fopen(out.c_str(), "w");
            // Output and errors both go to the file, which the parent reads again and again while
            // it waits for the win.
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
            // Won 0.5 s after the start; nobody taps the card, so it stays.
            execl(TOLLRACE_BINARY, TOLLRACE_BINARY, "--headless", "--input", script.c_str(), "--end-after",
                  "0.5", "win", "--frames", "1000000", "--prefs", prefs.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and buffers copied from
            // the test process.
            _exit(127);
        }
        std::string output;
        // Gives up after 600 waits of 50 ms, about 30 s; the missing message is then reported
        // below.
        for (int wait = 0; wait < 600 && output.find("The level ends: won") == std::string::npos; ++wait) {
            usleep(50000);
            std::ifstream in(out);
            output.assign(std::istreambuf_iterator<char>(in), {});
        }
        usleep(300000);  // the card is up
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        // Checked only after the signal and waitpid, so a failure here leaves no game running
        // behind the test.
        ASSERT_NE(output.find("The level ends: won"), std::string::npos) << output;
        // WIFEXITED is false for a process the signal killed, so the game has to catch it and
        // leave by itself with code 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << signal << ": " << status;
        std::ifstream in(prefs);
        // With exceptions off, a missing or broken store parses to a discarded value, which is no
        // object, and the next line reports it with the signal's number.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "signal " << signal;
        EXPECT_EQ(doc["CurrentLevel"]["int"], 1) << doc.dump();
        EXPECT_GT(doc["CoinsCount"]["int"].get<int>(), 0) << doc.dump();
    }
    for (auto& f : {prefs, out, script}) std::filesystem::remove(f);
    std::filesystem::remove(prefs.string() + ".bak");
}
