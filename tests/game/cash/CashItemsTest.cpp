/*
 * Parses cash items from level JSON and checks both the refusals and the objects that get built.
 * Built puts a parsed level on its own scene and keeps the direct children of the level's root,
 * which tests then pick out by tag. The track is 100 units long and straight along +Z, so a
 * position of 0.1 is simply z = 10.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/WorldLabel.h"
#include "game/cash/CashGate.h"
#include "game/cash/CashItems.h"
#include "game/content/LevelItemRegistry.h"
#include "tests/game/LevelScene.h"

using namespace game;

namespace {

// The registration runs before each parse, so no test relies on another having run first.
LevelLoadResult Parse(const std::string& items) {
    RegisterCashItems();
    return level_scene::Parse(items);
}

// Builds the items of a level on a fresh scene, as the level builder does.
struct Built {
    // The scene lives as long as this object, and the pointers in objects are good only for that
    // time.
    testing_support::TestWorld world;
    std::vector<GameObject*> objects;

    explicit Built(const std::string& items) {
        // A level that fails to parse gives a null root and has already been reported as a
        // failure, so the list just stays empty.
        if (Transform* root = level_scene::Build(world, Parse(items)))
            for (auto* child : root->children()) objects.push_back(child->gameObject());
    }
    std::vector<GameObject*> Tagged(const std::string& tag) const {
        std::vector<GameObject*> out;
        for (auto* o : objects)
            if (o->CompareTag(tag)) out.push_back(o);
        return out;
    }
};

}  // namespace

TEST(CashItems, LevelsRefuseGatesThatCannotMultiplyAndRowsPastTheEnd) {
    struct Case {
        const char* item;
        const char* path;
        const char* reason;
    };
    // Six bills have five gaps between them. Starting at z = 95 they overrun the 100 units, while
    // starting at 94, as checked at the end, they still fit.
    const Case cases[] = {
        {R"({"type": "cashGate", "at": 0.5, "effect": "Multiply", "value": 1})", "$.items[0].value",
         "a Multiply gate needs a value above 1"},
        {R"({"type": "bills", "at": 0.95, "count": 6})", "$.items[0].count",
         "runs past the end of the track"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.item);
        // This has to stop the test, because the lines below read the error, which exists only for
        // a refused level.
        ASSERT_FALSE(r) << c.item;
        EXPECT_EQ(r.error->path, c.path);
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << r.error->message();
    }
    EXPECT_TRUE(Parse(R"({"type": "cashGate", "at": 0.5, "effect": "Multiply", "value": 2})"));
    EXPECT_TRUE(Parse(R"({"type": "bills", "at": 0.94, "count": 6})"));
}

TEST(CashItems, BillsLieInARowAlongTheTrackAtTheirOffset) {
    Built level(R"({"type": "bills", "at": 0.1, "offset": -1.5, "count": 4, "spacing": 2})");
    auto bills = level.Tagged("Cash");
    ASSERT_EQ(bills.size(), 4u);
    for (size_t i = 0; i < bills.size(); ++i) {
        Vector3 p = bills[i]->transform()->position();
        EXPECT_NEAR(p.x, -1.5f, 1e-3f);
        // The row starts at 0.1 * 100 = 10 and goes on in steps of the spacing: 10, 12, 14 and 16.
        EXPECT_NEAR(p.z, 10.0f + 2.0f * static_cast<float>(i), 0.05f);
        EXPECT_TRUE(bills[i]->GetComponent<engine::Collider>()->isTrigger());
    }
}

TEST(CashItems, AGateCarriesItsEffectAndShowsItsCaptionOverItself) {
    Built level(R"({"type": "cashGate", "at": 0.3, "offset": 1.8, "effect": "Minus", "value": 5})");
    auto gates = level.Tagged("CashGate");
    ASSERT_EQ(gates.size(), 1u);
    auto* gate = gates[0]->GetComponent<CashGate>();
    EXPECT_EQ(gate->GateEffect(), GateEffect::Minus);
    EXPECT_EQ(gate->GetValue(), 5);
    ASSERT_TRUE(gate->gateText);
    EXPECT_EQ(gate->gateText->text(), "-5");
    // The caption is not a child of the gate but sits under a label of its own, which is tied to
    // the gate through its anchor.
    auto* label = gate->gateText->gameObject()->GetComponentInParent<engine::WorldLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->anchor.get(), gates[0]->transform());
}

TEST(CashItems, AHolderIsABunchWithATriggerAcrossTheRoadBeforeIt) {
    Built level(R"({"type": "cashHolder", "at": 0.5, "offset": 1.5, "count": 5})");
    auto bills = level.Tagged("Cash");
    ASSERT_EQ(bills.size(), 5u);
    for (auto* b : bills) EXPECT_NEAR(b->transform()->position().z, 50.0f, 0.05f);
    auto holders = level.Tagged("BunchHolder");
    ASSERT_EQ(holders.size(), 1u);
    // The bunch lies at z = 50 and its trigger 8 units earlier, so a racer meets the trigger
    // first. The trigger ignores the item's sideways offset and stays in the middle, wide enough
    // to be met from either side.
    EXPECT_NEAR(holders[0]->transform()->position().z, 42.0f, 0.05f);
    EXPECT_NEAR(holders[0]->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_GE(holders[0]->GetComponent<engine::BoxCollider>()->size().x, 7.0f);
}
