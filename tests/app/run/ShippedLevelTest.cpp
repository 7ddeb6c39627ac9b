// Every shipped level passes the level check and promises every pilot policy it offers; the
// plays themselves are in tests/app/levels.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/app/run/ShippedLevels.h"

namespace {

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
