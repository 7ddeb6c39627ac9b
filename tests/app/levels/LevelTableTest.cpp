// Every shipped level played headless by every pilot policy over seeds 1-5: the promises each
// level makes, and the skill figures of the race. The best play wins, careful play lands mid-field,
// play that never steers trails, and the race stays close. A level that breaks one fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/pilot/PilotPolicy.h"
#include "tests/app/run/ShippedLevels.h"

namespace {

constexpr int kSeeds = 5;                                        // seeds 1 to 5
constexpr double kGreedyShortest = 35.0, kGreedyLongest = 60.0;  // seconds of the report's `time`
constexpr double kLongestWin = 75.0;
constexpr double kFirstBotGap = 10.0;  // seconds between greedy's arrival and the first bot's finish
constexpr int kPodium = 3;
constexpr int kGreedyFirstSeeds = 3;       // of the five, on every level
constexpr double kGreedyFirstShare = 0.8;  // of all runs of all levels
// Enough for the longest win, a revive and the menus; a run that gets no further reports nothing.
constexpr int kFrameBound = 100 * 60;

// The policies a level is played with: the three that show skill, and every one it promises.
std::vector<std::string> Policies(const Level& level) {
    std::vector<std::string> policies{"greedy", "cautious", "center"};
    if (level.doc.is_object() && level.doc.value("expect", nlohmann::json::object()).is_object())
        for (auto& [policy, result] : level.doc["expect"].items())
            if (std::find(policies.begin(), policies.end(), policy) == policies.end())
                policies.push_back(policy);
    return policies;
}

std::string Promise(const Level& level, const std::string& policy) {
    if (!level.doc.is_object() || !level.doc.contains("expect") || !level.doc["expect"].contains(policy))
        return "";
    const auto& result = level.doc["expect"][policy];
    return result.is_string() ? result.get<std::string>() : result.dump();
}

// Plays the level alone from a fresh store holding only its level counter; the report's line.
std::optional<nlohmann::json> PlayLevel(const Level& level, const std::string& policy, int seed) {
    std::ostringstream name;  // a stream: GCC 12 at -O3 flags "+" chains with overlaps that are not there
    name << Stem(level) << "-" << CaseName(policy) << "-" << seed;
    const std::string tag = name.str();
    auto prefs = Temp(tag + "-prefs.json"), report = Temp(tag + ".jsonl");
    for (auto& f : {prefs, report}) std::filesystem::remove(f);
    std::ofstream(prefs) << R"({"CurrentLevel": {"int": )" << level.index << "}}";
    RunResult r = Tollrace({"--headless", "--autoplay", "--pilot", policy, "--seed", std::to_string(seed),
                            "--prefs", prefs.string(), "--report", report.string(), "--levels", "1",
                            "--frames", std::to_string(kFrameBound)});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    std::vector<nlohmann::json> lines;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    for (auto& f : {prefs, report}) std::filesystem::remove(f);
    std::filesystem::remove(prefs.string() + ".bak");
    EXPECT_EQ(lines.size(), 1u) << policy << " seed " << seed
                                << ": one level, one line; none when it did not end in " << kFrameBound
                                << " frames";
    if (lines.empty()) return std::nullopt;
    return lines.front();
}

int Field(const nlohmann::json& line) {
    return static_cast<int>(line["bots"].size()) + 1;
}

std::optional<double> FirstBot(const nlohmann::json& line) {
    std::optional<double> first;
    for (auto& bot : line["bots"])
        if (bot["time"].is_number())
            first = std::min(first.value_or(bot["time"].get<double>()), bot["time"].get<double>());
    return first;
}

// What one policy did over the seeds: the report lines, in seed order.
using Runs = std::vector<nlohmann::json>;

Runs PlaySeeds(const Level& level, const std::string& policy) {
    Runs runs;
    for (int seed = 1; seed <= kSeeds; ++seed)
        if (auto line = PlayLevel(level, policy, seed)) runs.push_back(*line);
    return runs;
}

std::string Places(const Runs& runs) {
    std::ostringstream text;
    text << "places";
    for (auto& r : runs) text << " " << r["place"].dump();
    return text.str();
}

void CheckPromise(const std::string& policy, const std::string& promise, const Runs& runs) {
    for (auto& line : runs) {
        SCOPED_TRACE(testing::Message() << policy << " seed " << line["seed"].dump() << ": " << line.dump());
        if (promise == "drowned") {
            EXPECT_GE(line["drowned"].get<int>(), 1) << "promised a drowning";
            continue;
        }
        ASSERT_EQ(line["result"], "win");
        EXPECT_EQ(line["drowned"].get<int>(), 0) << "drowned where the promise says win";
        const double time = line["time"].get<double>();
        if (policy != "greedy") {
            EXPECT_LE(time, kLongestWin);
            continue;
        }
        EXPECT_GE(time, kGreedyShortest);
        EXPECT_LE(time, kGreedyLongest);
        auto first = FirstBot(line);
        ASSERT_TRUE(first) << "no bot finished before the level ended, 4.5 s after the player";
        EXPECT_LE(std::abs(*first - line["arrival"].get<double>()), kFirstBotGap) << "the race is not close";
    }
}

void CheckGreedy(const Runs& runs) {
    int first = 0;
    for (auto& line : runs) {
        EXPECT_LE(line["place"].get<int>(), kPodium) << "greedy below the podium, seed " << line["seed"];
        first += line["place"] == 1 ? 1 : 0;
    }
    EXPECT_GE(first, kGreedyFirstSeeds) << "greedy first on too few seeds: " << Places(runs);
}

void CheckCautious(const Level& level, const Runs& runs) {
    if (runs.empty()) return;
    double sum = 0.0;
    int podiums = 0;
    for (auto& line : runs) {
        sum += line["place"].get<double>();
        podiums += line["place"].get<int>() <= kPodium ? 1 : 0;
    }
    const double mean = sum / static_cast<double>(runs.size()), n = Field(runs.front());
    EXPECT_GE(mean, n / 3.0) << "cautious too far ahead: " << Places(runs);
    EXPECT_LE(mean, 2.0 * n / 3.0 + 1.0) << "cautious too far back: " << Places(runs);
    if (level.index < 3) {
        EXPECT_GE(podiums, 1) << "cautious never on the podium of an early level";
    }
}

void CheckCenter(const Level& level, const Runs& runs) {
    if (runs.empty()) return;
    double sum = 0.0;
    for (auto& line : runs) {
        const int n = Field(line), place = line["place"].get<int>();
        sum += n > 1 ? (place - 1.0) / (n - 1.0) : 1.0;
        if (level.index >= 2) {
            EXPECT_GT(place, kPodium) << "center on the podium, seed " << line["seed"];
        }
    }
    EXPECT_GE(sum / static_cast<double>(runs.size()), 2.0 / 3.0)
        << "center, which never steers, not in the last third: " << Places(runs);
}

class LevelTable : public testing::TestWithParam<Level> {};

TEST_P(LevelTable, KeepsItsPromisesAndShowsSkillInThePlace) {
    const Level& level = GetParam();
    SCOPED_TRACE(level.file.string());
    ASSERT_TRUE(level.doc.is_object());
    ASSERT_FALSE(Promise(level, "greedy").empty()) << "promises the default pilot nothing";
    for (const std::string& policy : Policies(level)) {
        SCOPED_TRACE(testing::Message() << "--pilot " << policy);
        ASSERT_TRUE(game::PilotPolicy::Make(policy)) << "\"" << policy << "\" is no pilot policy";
        const std::string promise = Promise(level, policy);
        if (!promise.empty()) {
            ASSERT_TRUE(promise == "win" || promise == "drowned")
                << "promises " << promise << " to " << policy;
        }
        const Runs runs = PlaySeeds(level, policy);
        ASSERT_EQ(runs.size(), static_cast<size_t>(kSeeds));
        for (auto& line : runs) ASSERT_EQ(line["level"], level.index) << "the stored counter picks the level";
        if (!promise.empty()) CheckPromise(policy, promise, runs);
        if (policy == "greedy") CheckGreedy(runs);
        if (policy == "cautious") CheckCautious(level, runs);
        if (policy == "center") CheckCenter(level, runs);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelTable, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<Level>& info) {
                             return CaseName(Stem(info.param));
                         });

// Over all levels and seeds the best play wins four runs in five.
TEST(LevelTablePooled, GreedyFinishesFirstInFourRunsOfFive) {
    int runs = 0, first = 0;
    std::ostringstream misses;
    for (const Level& level : ShippedLevels())
        for (const auto& line : PlaySeeds(level, "greedy")) {
            ++runs;
            if (line["place"] == 1)
                ++first;
            else
                misses << " " << Stem(level) << "/" << line["seed"].dump() << ":" << line["place"].dump();
        }
    ASSERT_GT(runs, 0);
    EXPECT_GE(first, kGreedyFirstShare * runs)
        << first << " of " << runs << " first; not first:" << misses.str();
}

}  // namespace
