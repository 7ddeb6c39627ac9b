// The pilot playing the shipped levels headless, and what --report writes of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/app/run/Tollrace.h"

namespace {

// Plays from a fresh store (or one holding `store`) for `frames` frames and returns the report's lines.
std::vector<nlohmann::ordered_json> Play(const std::string& name, std::vector<std::string> extra, int frames,
                                         const std::string& store = "") {
    auto report = Temp(name + ".jsonl");
    auto prefs = Temp(name + "-prefs.json");
    // Files left by an interrupted earlier run could otherwise pass for this run's store or
    // report.
    for (auto suffix : {"", ".bak"}) std::filesystem::remove(prefs.string() + suffix);
    std::filesystem::remove(report);
    if (!store.empty()) std::ofstream(prefs) << store;
    std::vector<std::string> args{"--headless", "--autoplay",           "--report", report.string(),
                                  "--frames",   std::to_string(frames), "--prefs",  prefs.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = Tollrace(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Exit code 0 is not enough: a run that logged an error fails the test too.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // The ordered variant keeps the keys as they stand in the file. Plain json would sort them,
    // and the comparison with kKeys would fail.
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    for (auto suffix : {"", ".bak"}) std::filesystem::remove(prefs.string() + suffix);
    std::filesystem::remove(report);
    return lines;
}

// Compared as a whole list, so a field that is added, dropped or moved in the report fails the
// tests until this list follows.
const std::vector<std::string> kKeys{"level",    "name",       "result",  "time",    "arrival", "bills",
                                     "peakPile", "transports", "drowned", "revived", "frames",  "seed",
                                     "hash",     "place",      "bots",    "coins",   "balance"};

// The place bonus of content/config/coins.json: 50, 30, 20, then 10 for fourth and lower.
int PlaceBonus(int place) {
    static const int bonus[] = {50, 30, 20, 10};
    // Places 4 and 7 both clamp to the last entry, 10; place 1 takes the first, 50.
    return bonus[std::clamp(place, 1, 4) - 1];
}

std::vector<std::string> Keys(const nlohmann::ordered_json& line) {
    std::vector<std::string> keys;
    for (auto& [key, value] : line.items()) keys.push_back(key);
    return keys;
}

}  // namespace

TEST(Autoplay, ThePilotWinsEveryShippedLevelWithBillsAndTakesBoatsAndFlyers) {
    // The first three levels, of about 40 s each, their end menus and the taps between them.
    auto lines = Play("every-level", {"--seed", "3"}, 8500);
    ASSERT_EQ(lines.size(), 3u);
    std::set<int> levels;
    // Gathered over all three levels: a single boat or flyer ride in any of them is enough.
    bool offTrack = false;
    int balance = 0;
    for (auto& line : lines) {
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(Keys(line), kKeys);
        levels.insert(line["level"].get<int>());
        EXPECT_EQ(line["result"], "win");
        EXPECT_GT(line["bills"].get<int>(), 0);
        // The pile carried at the end cannot be larger than the largest pile of the run.
        EXPECT_GE(line["peakPile"].get<int>(), line["bills"].get<int>());
        EXPECT_EQ(line["drowned"], 0);
        EXPECT_EQ(line["seed"], 3);
        // The level ends 4.5 s after the finish contact.
        EXPECT_NEAR(line["time"].get<double>() - line["arrival"].get<double>(), 4.5, 0.02);
        // Game time advances by 1/60 s a frame; the tolerance of 0.02 s is little more than one
        // frame.
        EXPECT_NEAR(line["frames"].get<double>() / 60.0, line["time"].get<double>(), 0.02);
        for (auto& ride : line["transports"]) offTrack = offTrack || ride == "Boat" || ride == "Flyer";
        EXPECT_EQ(line["hash"].get<std::string>().size(), 16u);
        // The pilot takes the double: twice the bills and its place's bonus, all credited.
        EXPECT_EQ(line["coins"].get<int>(),
                  2 * (line["bills"].get<int>() + PlaceBonus(line["place"].get<int>())));
        // With 40 bills in first place the coins are 2 * (40 + 50) = 180. The store began empty,
        // so the balance must equal the running sum, which also shows that nothing was spent in
        // between.
        balance += line["coins"].get<int>();
        EXPECT_EQ(line["balance"].get<int>(), balance);
    }
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(offTrack);
}

TEST(Autoplay, TheSameSeedAndInputGiveTheSameHash) {
    // 2800 frames are about 47 s, enough for one level to end but not for two. The two names give
    // each run its own store, so the second does not start from the first one's progress.
    auto first = Play("same-a", {"--seed", "11"}, 2800);
    auto second = Play("same-b", {"--seed", "11"}, 2800);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Compares the full report line, so bot times, bills and coins must repeat as well as the
    // hash.
    EXPECT_EQ(first[0], second[0]);
    auto steered = first[0]["hash"];
    // Bots ahead take some of the centre line's bills: the straight run may ride no car.
    auto straight = Play("same-center", {"--seed", "11", "--pilot", "center"}, 3600);
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_NE(straight[0]["hash"], steered) << "another line is another run";
}

TEST(Autoplay, ALostLevelHasNoArrivalAndCarriesNoBills) {
    // 700 frames are under 12 s: room for one loss at 6 s, not for a second.
    auto lines = Play("lost", {"--end-after", "6", "lose"}, 700);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Keys(lines[0]), kKeys);
    EXPECT_EQ(lines[0]["result"], "loss");
    // Null tells a run that never reached the finish apart from one with an arrival time of zero.
    EXPECT_TRUE(lines[0]["arrival"].is_null());
    EXPECT_EQ(lines[0]["bills"], 0);
    EXPECT_EQ(lines[0]["coins"], 0);
    EXPECT_EQ(lines[0]["balance"], 0);
    EXPECT_GT(lines[0]["peakPile"].get<int>(), 0) << "the pilot had taken bills by then";
    EXPECT_NEAR(lines[0]["time"].get<double>(), 6.0, 0.02);
}

TEST(Autoplay, BoughtImprovementsStartWithMoreBillsAndPayMore) {
    // Winning after half a second leaves almost no race, so the difference between the two runs
    // comes mainly from the starting bills.
    const std::vector<std::string> win{"--seed", "5", "--end-after", "0.5", "win"};
    auto plain = Play("plain", win, 240);
    auto improved =
        Play("improved", win, 240, R"({"Improvement0Level": {"int": 2}, "Improvement1Level": {"int": 2}})");
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(improved.size(), 1u);
    const int bills = plain[0]["bills"].get<int>(), more = improved[0]["bills"].get<int>();
    // At least, not exactly, because the runs may also pick up different bills before the early
    // win.
    EXPECT_GE(more, bills + 10) << "two levels of five starting bills";
    const int bonus = PlaceBonus(plain[0]["place"].get<int>());
    EXPECT_EQ(plain[0]["coins"].get<int>(), 2 * (bills + bonus));
    // Two levels of +10 %, doubled.
    const int improvedBonus = PlaceBonus(improved[0]["place"].get<int>());
    // The rounding comes before the doubling: 33 bills and a bonus of 50 give 83 * 1.2 = 99.6, so
    // 100 and then 200 coins. Doubling first would give 199.
    EXPECT_EQ(improved[0]["coins"].get<int>(),
              2 * static_cast<int>(std::lround((more + improvedBonus) * 1.2)));
    EXPECT_EQ(improved[0]["balance"], improved[0]["coins"]);
}

TEST(Autoplay, TheReportCarriesThePlaceAndEveryBotsRace) {
    auto lines = Play("standings", {"--seed", "5"}, 4000);
    ASSERT_EQ(lines.size(), 1u);
    auto& line = lines[0];
    SCOPED_TRACE(line.dump());
    const auto& bots = line["bots"];
    ASSERT_TRUE(bots.is_array());
    EXPECT_GE(line["place"].get<int>(), 1);
    // The player is ranked along with the bots, so last place is one more than their number.
    EXPECT_LE(line["place"].get<size_t>(), bots.size() + 1);
    int finished = 0, racing = 0;
    std::set<std::string> names;
    for (auto& bot : bots) {
        EXPECT_EQ(Keys(bot), (std::vector<std::string>{"name", "result", "time"}));
        names.insert(bot["name"].get<std::string>());
        EXPECT_EQ(bot["name"].get<std::string>().find('<'), std::string::npos) << "no flag tag";
        const std::string result = bot["result"];
        EXPECT_TRUE(result == "finished" || result == "out" || result == "racing") << result;
        racing += result == "racing";
        if (result == "finished") {
            ++finished;
            EXPECT_GT(bot["time"].get<double>(), 0.0);
            // Bots still running when the level ends get no time, so a recorded finish lies before
            // the level's own end.
            EXPECT_LT(bot["time"].get<double>(), line["time"].get<double>());
        } else {
            EXPECT_TRUE(bot["time"].is_null());
        }
    }
    // The set drops duplicates, so equal sizes mean that no two bots share a name.
    EXPECT_EQ(names.size(), bots.size()) << "distinct nicknames";
    // The level ends 4.5 s after the player's arrival: bots close behind are still racing then.
    EXPECT_GE(finished, 1);
    // Doubling the sum avoids integer division: of 5 bots, 3 pass because 6 > 5, while 2 fail.
    EXPECT_GT((finished + racing) * 2, static_cast<int>(bots.size())) << "most bots stay in the race";
}
