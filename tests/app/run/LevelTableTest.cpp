// Every shipped level played by every pilot policy it promises something to: the promised result,
// the run's length, and the race's closeness. A level that breaks its promise fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "game/pilot/PilotPolicy.h"
#include "tests/app/run/Tollrace.h"

namespace {

constexpr std::uint32_t kSeed = 1;
constexpr double kGreedyShortest = 35.0, kGreedyLongest = 60.0;  // seconds of the report's `time`
constexpr double kLongestWin = 75.0;
constexpr double kFirstBotGap = 10.0;  // seconds between greedy's arrival and the first bot's finish
// Enough for the longest win, a revive and the menus; a run that gets no further reports nothing.
constexpr int kFrameBound = 100 * 60;

struct Level {
    std::filesystem::path file;
    int index = 0;  // in the game's order: the files' names
    nlohmann::json doc;
};

// The level files as the game lists them: every .json of content/levels, by name.
std::vector<Level> ShippedLevels() {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(Content("levels")))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Level> levels;
    for (size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i]);
        levels.push_back({files[i], static_cast<int>(i), nlohmann::json::parse(in, nullptr, false)});
    }
    return levels;
}

struct Play {
    Level level;
    std::string policy;
    std::string promise;  // "win", "drowned", or what the file says instead
};

std::vector<Play> Plays() {
    std::vector<Play> plays;
    for (const Level& level : ShippedLevels()) {
        const auto expect = level.doc.is_object() ? level.doc.value("expect", nlohmann::json::object())
                                                  : nlohmann::json::object();
        // A level that promises the default pilot nothing still gets its case, to fail.
        if (!expect.is_object() || !expect.contains("greedy")) plays.push_back({level, "greedy", "nothing"});
        if (expect.is_object())
            for (auto& [policy, result] : expect.items())
                plays.push_back(
                    {level, policy, result.is_string() ? result.get<std::string>() : result.dump()});
    }
    return plays;
}

std::string CaseName(const std::string& text) {
    std::string name;
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::string Stem(const Level& level) {
    return level.file.stem().string();
}

// Plays the level alone from a fresh store holding only its level counter; the report's line.
std::optional<nlohmann::json> PlayLevel(const Play& play) {
    const std::string tag = Stem(play.level) + "-" + CaseName(play.policy);
    auto prefs = Temp(tag + "-prefs.json"), report = Temp(tag + ".jsonl");
    for (auto& f : {prefs, report}) std::filesystem::remove(f);
    std::ofstream(prefs) << R"({"CurrentLevel": {"int": )" << play.level.index << "}}";
    RunResult r = Tollrace({"--headless", "--autoplay", "--pilot", play.policy, "--seed",
                            std::to_string(kSeed), "--prefs", prefs.string(), "--report", report.string(),
                            "--levels", "1", "--frames", std::to_string(kFrameBound)});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    std::vector<nlohmann::json> lines;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    for (auto& f : {prefs, report}) std::filesystem::remove(f);
    std::filesystem::remove(prefs.string() + ".bak");
    EXPECT_EQ(lines.size(), 1u) << "one level, one line; none when it did not end in " << kFrameBound
                                << " frames";
    if (lines.empty()) return std::nullopt;
    return lines.front();
}

// Named in the test's messages by file and policy, not by bytes.
void PrintTo(const Level& level, std::ostream* out) {
    *out << level.file.filename().string();
}
void PrintTo(const Play& play, std::ostream* out) {
    *out << play.level.file.filename().string() << " --pilot " << play.policy;
}

class LevelPromise : public testing::TestWithParam<Play> {};

TEST_P(LevelPromise, Holds) {
    const Play& play = GetParam();
    SCOPED_TRACE(play.level.file.string() + ", --pilot " + play.policy);
    ASSERT_TRUE(game::PilotPolicy::Make(play.policy)) << "\"" << play.policy << "\" is no pilot policy";
    ASSERT_TRUE(play.promise == "win" || play.promise == "drowned")
        << "promises " << play.promise << " to " << play.policy;
    auto line = PlayLevel(play);
    ASSERT_TRUE(line);
    SCOPED_TRACE(line->dump());
    ASSERT_EQ((*line)["level"], play.level.index) << "the stored counter picks the level";
    const double time = (*line)["time"].get<double>();
    if (play.promise == "drowned") {
        EXPECT_GE((*line)["drowned"].get<int>(), 1);
        return;
    }
    ASSERT_EQ((*line)["result"], "win");
    if (play.policy != "greedy") {
        EXPECT_LE(time, kLongestWin);
        return;
    }
    EXPECT_GE(time, kGreedyShortest);
    EXPECT_LE(time, kGreedyLongest);
    std::optional<double> firstBot;
    for (auto& bot : (*line)["bots"])
        if (bot["time"].is_number())
            firstBot = std::min(firstBot.value_or(bot["time"].get<double>()), bot["time"].get<double>());
    ASSERT_TRUE(firstBot) << "no bot finished before the level ended, 4.5 s after the player";
    EXPECT_LE(std::abs(*firstBot - (*line)["arrival"].get<double>()), kFirstBotGap);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPromise, testing::ValuesIn(Plays()),
                         [](const testing::TestParamInfo<Play>& info) {
                             return CaseName(Stem(info.param.level) + "_" + info.param.policy);
                         });

class ShippedLevel : public testing::TestWithParam<Level> {};

TEST_P(ShippedLevel, PassesCheckLevel) {
    RunResult r = Tollrace({"--check-level", GetParam().file.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Every transport a gate hands out has its policy promised; greedy and cautious always are.
TEST_P(ShippedLevel, PromisesEveryPolicyItOffers) {
    const nlohmann::json& doc = GetParam().doc;
    ASSERT_TRUE(doc.is_object());
    std::ifstream catalogueFile(Content("config/transports.json"));
    const auto catalogue = nlohmann::json::parse(catalogueFile);
    const std::map<std::string, std::string> policyOf{{"Ground", "car"}, {"Water", "boat"}, {"Fly", "flyer"}};
    std::set<std::string> offered{"greedy", "cautious"}, promised;
    for (auto& item : doc.value("items", nlohmann::json::array())) {
        if (item.value("type", "") != "transportGate") continue;
        // Band i for i below the thresholds' count; entries past it are never handed out.
        const size_t bands = item.at("moneyCount").size();
        for (size_t i = 0; i < bands && i < item.at("transports").size(); ++i) {
            const std::string kind = catalogue.at(item.at("transports").at(i).get<std::string>()).at("type");
            if (policyOf.count(kind)) offered.insert(policyOf.at(kind));
        }
    }
    const auto expect = doc.value("expect", nlohmann::json::object());
    for (auto& [policy, result] : expect.items()) promised.insert(policy);
    for (const std::string& policy : offered)
        EXPECT_TRUE(promised.count(policy)) << "\"expect\" lacks " << policy;
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<Level>& info) {
                             return CaseName(Stem(info.param));
                         });

}  // namespace
