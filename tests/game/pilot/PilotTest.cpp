#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/spline/Spline.h"
#include "game/cash/CashItems.h"
#include "game/config/RunnerConfig.h"
#include "game/content/LevelItemRegistry.h"
#include "game/pilot/GreedyPolicy.h"
#include "game/pilot/PilotHand.h"
#include "game/pilot/PilotPolicy.h"
#include "game/runner/RunnerItems.h"
#include "tests/game/LevelScene.h"

using namespace game;

namespace {

// A straight track 300 units long with the given items, and what the pilot sees at its start.
struct Track : ::testing::Test {
    testing_support::TestWorld world;
    // The view points at the value held in here, so both live in the fixture and Build sets the
    // pointer again after each new map.
    std::optional<TrackMap> map;
    PilotView view;

    // May be called several times in a test: each call loads a new scene and replaces the map. An
    // item's "at" is a fraction of the length, so 0.1 lies 30 units along. The rivals in the view
    // are left as they were.
    void Build(const std::string& items) {
        RegisterCashItems();
        RegisterRunnerItems();
        Transform* root = level_scene::Build(world, level_scene::Parse(items, 300.0f));
        ASSERT_NE(root, nullptr);
        map = TrackMap::Read(*root->gameObject()->GetComponent<engine::Spline>(), root);
        view.speed = 12.0f;
        view.border = 3.0f;
        view.racerRadius = 0.45f;
        view.steerSpeed = 9.0f;
        view.pileCap = 999;
        view.track = RunnerConfig::Shared().transports.Get(TransportType::Track);
        view.map = &*map;
    }
    // A new policy for each call, so no choice carries over from the last one. A missing target
    // fails the test but still returns 0, the centre line, so the caller's own check runs as well.
    float Target(std::int64_t pile, const std::string& policy = "greedy") {
        view.pile = pile;
        auto pilot = PilotPolicy::Make(policy);
        auto target = pilot->Target(view);
        EXPECT_TRUE(target);
        return target.value_or(0.0f);
    }
};

}  // namespace

TEST_F(Track, TheGreedyPilotTakesTheGateThatLeavesTheBiggerPile) {
    Build(R"({"type": "cashGate", "at": 0.1, "offset": -1.8, "effect": "Plus", "value": 10},
             {"type": "cashGate", "at": 0.1, "offset": 1.8, "effect": "Multiply", "value": 2})");
    // Only the side matters here: below -0.4 is towards the plus gate at -1.8, above 0.4 towards
    // the multiplying one at 1.8.
    EXPECT_LT(Target(5), -0.4f) << "+10 makes 15 of 5, x2 only 10";
    EXPECT_GT(Target(20), 0.4f) << "x2 makes 40 of 20, +10 only 30";
}

TEST_F(Track, ItGoesForBillsAndAroundAMinusGate) {
    Build(R"({"type": "bills", "at": 0.07, "offset": -1.5, "count": 8})");
    EXPECT_NEAR(Target(0), -1.5f, 0.6f);

    Build(R"({"type": "cashGate", "at": 0.1, "offset": 0, "effect": "Minus", "value": 5})");
    // The gate's half width of 1.2 and the racer's 0.45 make 1.65; the rest of the 1.9 is room to
    // spare.
    EXPECT_GE(std::abs(Target(8)), 1.9f) << "clear of the gate and the racer's own width";
}

TEST_F(Track, ItLeavesBillsThatWouldBuyABoatItCannotPayForToTheRoad) {
    // On foot below 10 bills, a boat from 10 up. The road comes 0.8 of the track after the gate,
    // so the boat would have 240 units to pay for.
    const char* gate =
        R"({"type": "transportGate", "at": 0.1, "moneyCount": [10, 10], "transports": ["Track", "Boat"]},
           {"type": "road", "at": 0.9})";
    Build(std::string(R"({"type": "bills", "at": 0.04, "offset": -1.5, "count": 5}, )") + gate);
    EXPECT_GT(Target(8), -0.5f) << "13 bills would take the boat and sink before the road";
    EXPECT_NEAR(Target(3), -1.5f, 0.6f) << "8 bills stay on foot";
}

TEST_F(Track, EachPolicyGathersOrLeavesBillsForTheBandItWants) {
    // Car from 10 bills, a boat from 30 with a road far enough to pay for it.
    const std::string gate =
        R"({"type": "transportGate", "at": 0.15, "moneyCount": [10, 30, 30], "transports": ["Track", "Car", "Boat"]},
           {"type": "road", "at": 0.3}, )";
    const std::string row = R"({"type": "bills", "at": 0.07, "offset": -1.5, "count": 10})";
    const std::string minus =
        R"({"type": "cashGate", "at": 0.07, "offset": -1.8, "effect": "Minus", "value": 10})";
    struct Case {
        const std::string& items;
        std::int64_t pile;
        const char* policy;
        bool takes;  // runs through the row or the gate on the left, or clear of it
    };
    const Case cases[] = {
        {row, 25, "greedy", true},
        {row, 22, "boat", true},
        {row, 29, "car", false},
        {row, 29, "cautious", false},
        {row, 2, "car", true},
        {row, 5, "cautious", true},
        {row, 25, "flyer", true},  // no flyer at this gate: greedy
        // With its margin over the threshold already, a ride pilot leaves the bills to the others.
        {row, 33, "boat", false},
        {row, 30, "greedy", true},
        {row, 13, "car", false},
        {minus, 35, "greedy", false},
        {minus, 35, "boat", false},
        {minus, 35, "car", true},
        {minus, 35, "cautious", true},
        {minus, 15, "car", false},
    };
    for (const Case& c : cases) {
        Build(gate + c.items);
        const float x = Target(c.pile, c.policy);
        SCOPED_TRACE(std::string(c.policy) + " with " + std::to_string(c.pile) + " bills before " + c.items);
        // A bill is surely taken within 0.6 and may be within 1.2; the gate's trigger and the racer
        // reach 1.2 + 0.45, with 0.3 of doubt.
        if (&c.items == &row)
            EXPECT_TRUE(c.takes ? std::abs(x + 1.5f) <= 0.6f : x + 1.5f >= 1.2f) << x;
        else
            EXPECT_TRUE(c.takes ? std::abs(x + 1.8f) <= 1.35f : x + 1.8f > 1.95f) << x;
    }
}

TEST_F(Track, APilotThatMustStayUnderABandKeepsClearOfABotWhosePileItWouldTake) {
    Build(
        R"({"type": "transportGate", "at": 0.15, "moneyCount": [10, 30, 30], "transports": ["Track", "Car", "Boat"]},
             {"type": "road", "at": 0.3})");
    // A slower bot on the centre line 10 units ahead, with 20 bills: running into it makes 35.
    view.rivals = {{10.0f, 0.0f, 8.0f, 20}};
    // The pilot gains 12 - 8 = 4 units a second, so it closes the 10 units in 2.5 s, after 30
    // units of track and before the gate at 45. The 35 bills would then be in the boat's band,
    // from 30 up. Of the 1.4, the two radii take 0.9.
    EXPECT_GE(std::abs(Target(15, "car")), 1.4f) << "two racers' radii and the bot's wander";
    EXPECT_GE(std::abs(Target(15, "cautious")), 1.4f);
    EXPECT_NEAR(Target(15, "greedy"), 0.0f, 0.01f) << "the greedy pilot counts on no bot";
    view.rivals = {{10.0f, 0.0f, 12.0f, 20}};
    EXPECT_NEAR(Target(15, "car"), 0.0f, 0.01f) << "a bot as fast is never caught";
}

TEST(PilotHand, DragsThroughTheTouchQueueAndTakesAFreshHoldAtTheScreensEdge) {
    testing_support::TestWorld world;
    world.LoadScene([] {});
    world.Step();
    PilotHand hand;
    hand.Drag(50.0f);  // the first call presses in the middle
    // A drag only queues a touch; the input shows it after the next step, hence a step after every
    // call.
    world.Step();
    ASSERT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition().x, 270.0f);
    // Counted from the press at 270: 270 + 200 = 470. The next 100 would reach 570, beyond a
    // screen whose middle is 270 and whose width is thus 540.
    hand.Drag(200.0f);
    world.Step();
    EXPECT_EQ(Input::pointerPosition().x, 470.0f);
    hand.Drag(100.0f);  // past the edge: lifted
    world.Step();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(hand.down());
    // After a lift the hand starts over as on its first call: it presses in the middle and the 30
    // is not added.
    hand.Drag(30.0f);
    world.Step();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition().x, 270.0f);
}
