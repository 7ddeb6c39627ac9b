/*
 * Checks how LevelFile turns JSON text into a level or into an error made of file, JSON path and
 * reason. Most tests run a table of broken texts through Parse and compare the path exactly but
 * the reason only by fragment, so wording around the fragment may change. Others cover a good
 * level, the levels in the content folder, the size limits with a level that just fits them, and
 * Load on paths that are not regular files. LevelText and Repeat build the large inputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "game/content/LevelFile.h"

using game::LevelFile;

namespace {
const char* kGood = R"({
  "name": "Test",
  "supportedPatternsIndexes": [2, 3],
  "track": { "points": [[0,0,0],[0,0,50],[20,0,100]], "width": 6 },
  "water": { "color": "#102030" },
  "items": [
    { "type": "bills", "at": 0.1, "offset": -1.5, "count": 8 },
    { "type": "cashGate", "at": 0.3, "effect": "Multiply", "value": 2 },
    { "type": "finish", "at": 0.85 }
  ],
  "expect": { "greedy": "win", "boat": "drowned" }
})";
}

TEST(LevelFile, GoodLevelParses) {
    auto r = LevelFile::Parse(kGood, "good.json");
    // The text after << is evaluated only when the check fails, so the error is read only when
    // there is one.
    ASSERT_TRUE(r) << r.error->message();
    EXPECT_EQ(r.level->track.points.size(), 3u);
    EXPECT_FLOAT_EQ(r.level->track.width, 6.0f);
    // Blue is the last pair of #102030: hex 30 is 48, scaled to the range 0 to 1.
    EXPECT_NEAR(r.level->water.color.b, 48 / 255.0f, 1e-6f);
    ASSERT_EQ(r.level->ItemsOfType("bills").size(), 1u);
    EXPECT_EQ(r.level->ItemsOfType("bills")[0]->Integer("count"), 8);
    // The segments measure 50 and sqrt(20^2 + 50^2) = 53.85, so 103.85 is shown as about 104 m.
    EXPECT_EQ(LevelFile::Summary(*r.level), "Test: 3 track points (open, about 104 m), 3 items");
    EXPECT_EQ(r.level->supportedPatternsIndexes, (std::vector<int>{2, 3}))
        << "the file's list replaces the default";
    using Result = game::LevelPromise::Result;
    std::vector<std::tuple<std::string, Result, std::string>> promises;
    for (auto& p : r.level->expect) promises.emplace_back(p.policy, p.result, p.path);
    // Sorting keeps the order in which the promises are stored out of the comparison.
    std::sort(promises.begin(), promises.end());
    EXPECT_EQ(promises, (decltype(promises){{"boat", Result::Drowned, "$.expect.boat"},
                                            {"greedy", Result::Win, "$.expect.greedy"}}));
}

TEST(LevelFile, BadLevelsNameFilePathAndReason) {
    struct Case {
        const char* text;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"items": []})", "$.track", "missing"},
        {R"({"track": {"points": [[0,0,0],[0,0,"x"]]}})", "$.track.points[1][2]", "expected a number"},
        {R"({"track": {"points": [[0,0,0]]}})", "$.track.points", "at least 2 points"},
        {R"({"track": {"points": [[0,0,0],[0,0,0]]}})", "$.track.points[1]", "repeats"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "items": [{"type": "rocket", "at": 0.5}]})",
         "$.items[0].type", "unknown item type \"rocket\""},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "items": [{"type": "bills", "at": 1.5, "count": 1}]})",
         "$.items[0].at", "from 0 to 1"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "items": [{"type": "cashGate", "at": 0.5, "effect": "Divide", "value": 2}]})",
         "$.items[0].effect", "one of Plus, Minus, Multiply"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "items": [{"type": "bills", "at": 0.5}]})",
         "$.items[0].count", "missing"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "colour": 1})", "$.colour", "unknown key"},
        {R"({"track": [[0,0,0],[0,0,9]]})", "$.track", "expected an object with \"points\""},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "name": 7})", "$.name", "expected a text"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "items": {"type": "finish"}})", "$.items",
         "expected a list of items"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "water": "#0000ff"})", "$.water",
         "expected an object with \"color\""},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "forcePatternIndex": "2"})", "$.forcePatternIndex",
         "or -1 for none"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "forcePatternIndex": 2.5})", "$.forcePatternIndex",
         "or -1 for none"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "ground": {"color": "green"}})", "$.ground.color",
         "#rrggbb"},
        {"{\"track\": \n  {\"points\": [}", "$.track.points[0]", "line 2, column 15"},
        {"[1, 2]", "$", "expected an object"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "expect": ["greedy"]})", "$.expect",
         "expected an object of pilot names"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "expect": {"greedy": "lose"}})", "$.expect.greedy",
         "expected \"win\" or \"drowned\", got \"lose\""},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "expect": {"boat": true}})", "$.expect.boat",
         "expected \"win\" or \"drowned\", got true"},
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "supportedPatternsIndexes": []})",
         "$.supportedPatternsIndexes", "at least one pattern index"},
    };
    for (const Case& c : cases) {
        auto r = LevelFile::Parse(c.text, "bad.json");
        // A text that parses has no error to look at, so the test stops here instead of reading
        // one.
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error->file, "bad.json");
        EXPECT_EQ(r.error->path, c.path) << c.text;
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << r.error->message();
    }
}

TEST(LevelFile, ShippedLevelsAreValid) {
    const char* root = std::getenv("TOLLRACE_CONTENT");
    // The test needs TOLLRACE_CONTENT to point at the content folder; without it this fails rather
    // than passing unnoticed.
    ASSERT_NE(root, nullptr);
    int count = 0;
    // Whatever lies in the folder is loaded, so a stray file that is not a level fails the test
    // too.
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "levels")) {
        auto r = LevelFile::Load(entry.path().string());
        EXPECT_TRUE(r) << r.error->message();
        ++count;
    }
    // An empty folder would run no check at all; the minimum count turns that into a failure.
    EXPECT_GE(count, 3);
}

namespace {
// A level with `points` along +Z, `step` units apart, and the given items.
std::string LevelText(int points, double step, const std::string& items = "") {
    std::string t = R"({"track": {"points": [)";
    // Only the first point goes without a leading comma. LevelText(3, 6000) puts points at z = 0,
    // 6000 and 12000, so the track is (points - 1) x step long.
    for (int i = 0; i < points; ++i) t += (i ? ",[0,0," : "[0,0,") + std::to_string(i * step) + "]";
    return t + "]}, \"items\": [" + items + "]}";
}
// Joins copies with commas and leaves none at the end, which JSON would reject; zero times gives
// an empty text.
std::string Repeat(const std::string& item, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? "," : "") + item;
    return out;
}
}  // namespace

TEST(LevelFile, OutOfRangeNumbersAndDeepValuesAreErrorsNotCrashes) {
    struct Case {
        std::string text, path, reason;
    };
    // A valid track, so the cases built on it can fail only on what they add.
    const std::string track = R"("track": {"points": [[0,0,0],[0,0,9]]})";
    // The numbers break at different stages: 1e400 does not fit a double, while 1e39 does but
    // would overflow a float. 18446744073709551615 is 2^64 - 1, which turns into -1 when forced
    // into a signed 64-bit integer, so its range must be checked before any narrowing. The 100000
    // nested brackets would exhaust the stack of a parser that recurses without a depth limit, and
    // the reported path is shortened so the message stays readable.
    const Case cases[] = {
        {R"({"track": {"points": [[0,0,0],[0,0,1e400]]}})", "$.track.points[1][2]", "number out of range"},
        {R"({"track": {"points": [[0,0,0],[0,0,1e39]]}})", "$.track.points[1][2]", "from -100000 to 100000"},
        {"{" + track + R"(, "water": {"height": -1e300}})", "$.water.height", "from -100000 to 100000"},
        {"{" + track + R"(, "items": [{"type": "bills", "at": 0.5, "count": 1, "offset": 1e300}]})",
         "$.items[0].offset", "from -100000 to 100000"},
        {"{" + track + R"(, "items": [{"type": "bills", "at": 0.5, "count": 18446744073709551615}]})",
         "$.items[0].count", "from 1 to 1000"},
        {"{" + track + R"(, "ground": {"color": )" + std::string(100000, '[') + std::string(100000, ']') +
             "}}",
         "$.ground.color[0][0][0][0][0][0][0][0][0][0][0][0][0][0]...", "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        auto r = LevelFile::Parse(c.text, "bad.json");
        // One case holds 200000 brackets, so only the start of the text is printed.
        ASSERT_FALSE(r) << c.text.substr(0, 200);
        EXPECT_EQ(r.error->path, c.path);
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << r.error->message();
    }
}

TEST(LevelFile, LimitsADesignerNeverMeetsKeepWhatPassesBuildable) {
    using L = game::LevelLimits;
    const std::string bills = R"({"type": "bills", "at": 0.5, "count": 1000})";
    struct Case {
        std::string text, path, reason;
    };
    // Each case passes the other limits so that only the intended one can answer. Three points
    // 6000 apart have valid coordinates but make 12000 m, and 1001 points 1 apart make only 1000
    // m. With 21 items of 1000 bills, the first 20 reach exactly 20000, so the error lands on the
    // item at index 20.
    const Case cases[] = {
        // 3e38 units read as "about 0 m" once; the road would never finish building.
        {R"({"track": {"points": [[0,0,0],[0,0,3e38]]}})", "$.track.points[1][2]", "from -100000 to 100000"},
        {LevelText(3, 6000), "$.track.points", "the track is about 12000 m long, more than the 10000 m"},
        {LevelText(L::kMaxTrackPoints + 1, 1), "$.track.points", "1001 points, more than the 1000"},
        {LevelText(2, 9, Repeat(R"({"type": "finish", "at": 1})", L::kMaxItems + 1)), "$.items",
         "1001 items, more than the 1000"},
        {LevelText(2, 9, R"({"type": "bills", "at": 0.5, "count": 1001})"), "$.items[0].count",
         "from 1 to 1000"},
        {LevelText(2, 9, R"({"type": "cashGate", "at": 0.5, "effect": "Plus", "value": 400000})"),
         "$.items[0].value", "from 1 to 1000"},
        {LevelText(2, 9, Repeat(bills, 21)), "$.items[20].count", "more than the 20000 a level may have"},
    };
    for (const Case& c : cases) {
        auto r = LevelFile::Parse(c.text, "big.json");
        ASSERT_FALSE(r) << c.text.substr(0, 200);
        EXPECT_EQ(r.error->path, c.path);
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << r.error->message();
    }
    // Right at the limits a level is good.
    auto edge = LevelFile::Parse(LevelText(L::kMaxTrackPoints, 10.0, Repeat(bills, 20)), "edge.json");
    // 1000 points leave 999 gaps of 10, which is 9990 m, and 20 x 1000 bills meet the total of
    // 20000 exactly. One more bills item would be refused, as the case above shows.
    ASSERT_TRUE(edge) << edge.error->message();
    // The text has no name, so the summary falls back to the file name.
    EXPECT_EQ(LevelFile::Summary(*edge.level), "edge.json: 1000 track points (open, about 9990 m), 20 items");
}

TEST(LevelFile, LoadRefusesWhatIsNotARegularFileAndNamesIt) {
    const std::string dir = ::testing::TempDir();
    // /dev/zero never reaches an end, so reading it whole would not return; the kind of file has
    // to be checked before the content is read.
    for (const std::string& path : {dir, std::string("/dev/zero"), dir + "/no-such-level.json"}) {
        auto r = LevelFile::Load(path);
        ASSERT_FALSE(r) << path;
        EXPECT_EQ(r.error->file, path);
        // No JSON was read, so the error points at the document as a whole.
        EXPECT_EQ(r.error->path, "$");
        EXPECT_NE(r.error->message().find(path + ": $: "), std::string::npos);
    }
    EXPECT_EQ(LevelFile::Load("/dev/zero").error->reason, "is a device, not a regular file");
}
