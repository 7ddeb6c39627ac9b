/*
 * Checks how racers get their names and how the bots' colour sets are read. The name tests give a
 * nickname manager a pool through its data installer, step the world so the labels fill, then
 * match the label text or draw from the manager directly. The colour tests parse JSON into sets
 * and look at slot order, a rejected set and the shipped config. Fallbacks are checked through the
 * test world's log as well as by their result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "engine/ui/RectTransform.h"
#include "game/config/BotsColoristics.h"
#include "game/race/NickManager.h"
#include "game/race/NickSetter.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

// The pool is set inside the scene callback, before the first step runs, so the manager finds it
// in place when it starts. The manager belongs to the world, so the world must outlive the
// returned pointer.
NickManager* Names(TestWorld& world, std::vector<std::string> pool) {
    NickManager* names = nullptr;
    world.LoadScene([&] {
        names = GameObject::Create("GameManager")->AddComponent<NickManager>();
        names->dataInstaller = std::make_shared<DataInstaller>();
        names->dataInstaller->Nicknames = pool;
    });
    world.Step();
    return NickManager::Instance();
}

}  // namespace

TEST(Nicknames, LabelsShowAFlagAndADistinctName) {
    TestWorld world;
    std::vector<TextLabel*> labels;
    world.LoadScene([&] {
        auto* names = GameObject::Create("GameManager")->AddComponent<NickManager>();
        names->dataInstaller = std::make_shared<DataInstaller>();
        names->dataInstaller->Nicknames = {"Ann", "Bo", "Cy"};
        for (int i = 0; i < 3; ++i) {
            auto* go = GameObject::Create("Name");
            auto* label = go->AddComponent<TextLabel>();
            go->AddComponent<NickSetter>()->nickText = Ref(label);
            labels.push_back(label);
        }
    });
    world.Step(2);
    std::set<std::string> names;
    // Group 1 is the flag's sprite number, checked to be below 20, and group 2 the name. With
    // three names for three labels, a set of size 3 means no name was given twice.
    std::regex shape(R"(<sprite=(\d+)>(Ann|Bo|Cy))");
    for (auto* label : labels) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(label->text(), m, shape)) << label->text();
        EXPECT_LT(std::stoi(m[1]), 20);
        names.insert(m[2]);
    }
    EXPECT_EQ(names.size(), 3u);
}

TEST(Nicknames, AnExhaustedPoolStartsAgain) {
    TestWorld world;
    auto* names = Names(world, {"Solo"});
    EXPECT_EQ(names->PullRandomNick(), "Solo");
    // The one name is already taken, so this second draw has to refill the pool, and the log line
    // confirms that it did.
    EXPECT_EQ(names->PullRandomNick(), "Solo");
    EXPECT_TRUE(world.Logged("every nickname is taken"));
    for (int i = 0; i < 200; ++i) {
        std::string flag = names->GetRandomFlag();
        // The prefix "<sprite=" is 8 characters long, and stoi stops at the closing bracket:
        // "<sprite=7>" leaves "7>", which reads as 7.
        int n = std::stoi(flag.substr(8));
        EXPECT_TRUE(n >= 0 && n < 20) << flag;
    }
}

TEST(Nicknames, AnEmptyConfiguredListUsesTheBuiltInNames) {
    TestWorld world;
    auto* fallback = Names(world, {});
    EXPECT_EQ(fallback->freeNicks.size(), DataInstaller::DefaultNicknames().size());
    EXPECT_TRUE(world.Logged("nickname list is empty"));
}

TEST(BotColours, SetsReadInSlotOrderAndBadOnesAreLeftOut) {
    auto doc = nlohmann::json::parse(R"({"colorSets": [
        {"Pants": "#000001", "Head": "#000002", "Body": "#ff0000", "Hands": "#000004", "Boots": "#000005", "Wrists": "#000006"},
        {"Pants": "#000001", "Head": "pink"}
    ]})");
    TestWorld world;
    auto sets = BotsColoristics::FromJson(doc, "bots.json");
    ASSERT_EQ(sets.BotsColoristicsMaterials.size(), 1u);
    const auto& slots = sets[0];
    // Body is expected at index 2 and Wrists at 5. The JSON library keeps object keys sorted,
    // which would put Hands at index 2, so the order has to come from the slots and not from
    // walking the object.
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[2]->color, Color(1, 0, 0));
    EXPECT_NEAR(slots[5]->color.b, 6 / 255.0f, 1e-6f);
    // The second set has a colour that is not in hex form and lacks four parts. It is dropped
    // whole, and the log names it by its index in the file.
    EXPECT_TRUE(world.Logged("bots.json: colorSets[1]"));
}

TEST(BotColours, TheShippedSetsAreEnoughForEveryLevel) {
    TestWorld world;
    std::ifstream in(std::string(std::getenv("TOLLRACE_CONTENT")) + "/config/bots.json");
    auto sets = BotsColoristics::FromJson(nlohmann::json::parse(in), "bots.json");
    EXPECT_GE(sets.BotsColoristicsMaterials.size(), 12u);
    EXPECT_FALSE(world.Logged("error"));
}
