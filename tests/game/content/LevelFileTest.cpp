#include <gtest/gtest.h>

#include <filesystem>

#include "game/content/LevelFile.h"

using game::LevelFile;

namespace {
const char* kGood = R"({
  "name": "Test",
  "track": { "points": [[0,0,0],[0,0,50],[20,0,100]], "width": 6 },
  "water": { "color": "#102030" },
  "items": [
    { "type": "bills", "at": 0.1, "offset": -1.5, "count": 8 },
    { "type": "cashGate", "at": 0.3, "effect": "Multiply", "value": 2 },
    { "type": "finish", "at": 0.85 }
  ]
})";
}

TEST(LevelFile, GoodLevelParses) {
    auto r = LevelFile::Parse(kGood, "good.json");
    ASSERT_TRUE(r) << r.error->message();
    EXPECT_EQ(r.level->track.points.size(), 3u);
    EXPECT_FLOAT_EQ(r.level->track.width, 6.0f);
    EXPECT_NEAR(r.level->water.color.b, 48 / 255.0f, 1e-6f);
    ASSERT_EQ(r.level->ItemsOfType("bills").size(), 1u);
    EXPECT_EQ(r.level->ItemsOfType("bills")[0]->Integer("count"), 8);
    EXPECT_EQ(LevelFile::Summary(*r.level), "Test: 3 track points (open, about 104 m), 3 items");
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
        {R"({"track": {"points": [[0,0,0],[0,0,9]]}, "ground": {"color": "green"}})", "$.ground.color",
         "#rrggbb"},
        {"{\"track\": \n  {\"points\": [}", "$", "line 2"},
        {"[1, 2]", "$", "expected an object"},
    };
    for (const Case& c : cases) {
        auto r = LevelFile::Parse(c.text, "bad.json");
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error->file, "bad.json");
        EXPECT_EQ(r.error->path, c.path) << c.text;
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << r.error->message();
    }
}

TEST(LevelFile, ShippedLevelsAreValid) {
    const char* root = std::getenv("TOLLRACE_CONTENT");
    ASSERT_NE(root, nullptr);
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "levels")) {
        auto r = LevelFile::Load(entry.path().string());
        EXPECT_TRUE(r) << r.error->message();
        ++count;
    }
    EXPECT_GE(count, 3);
}
