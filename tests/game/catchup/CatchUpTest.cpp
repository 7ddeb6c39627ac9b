/*
 * Covers the catch-up drop, which puts a bot back near a leading player. BotTeleport, on the
 * player, picks an eligible bot from the spawner, sets it on the track at a height and lets it
 * glide down with a small pile of cash that is used up on the way. The spawner's flag stays set
 * while a drop is running, and tests read it to see whether one has begun or ended. The last tests
 * run the cash pile and the configuration in a bare world, without a race.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/bots/BotSpawner.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/catchup/BotTeleport.h"
#include "game/catchup/BotTeleportCash.h"
#include "game/race/NumberInRace.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

struct CatchUp : RaceScene {
    BotSpawner* bots = nullptr;
    BotTeleport* teleport = nullptr;

    void LoadBots(int count) {
        Load(R"({"type": "botSpawner", "count": )" + std::to_string(count) + "}");
        bots = world.world().FindObjectOfType<BotSpawner>();
        ASSERT_NE(bots, nullptr);
        teleport = player()->gameObject()->GetComponent<BotTeleport>();
        ASSERT_NE(teleport, nullptr);
        // The drop picks from this spawner, so the link has to be there before any test can rely
        // on it.
        ASSERT_EQ(teleport->_botSpawner.get(), bots);
        world.Step(2);
    }
    VehicleSetter* Bot(size_t i) { return bots->Bots().at(i).get(); }
    // The height above the track is the follower's vertical offset, not a world position.
    float Height(size_t i) { return Bot(i)->SplineFollowerBot()->motionOffset().y; }
};

TEST_F(CatchUp, OnlyBotsRacingOnTheTrackCanBeDropped) {
    LoadBots(4);
    StartRace();
    struct Case {
        const char* what;
        std::function<void(VehicleSetter&)> make;
        bool eligible;
    };
    const Case cases[] = {
        {"racing", [](VehicleSetter&) {}, true},
        {"finished", [](VehicleSetter& b) { b.DisableVehicleSetter(); }, false},
        {"dropped out", [](VehicleSetter& b) { b.gameObject()->SetActive(false); }, false},
        {"off its follower (sliding onto the water)",
         [](VehicleSetter& b) { b.gameObject()->GetComponent<SplineSidesMoving>()->DisableSplineFollower(); },
         false},
    };
    // Case i is applied to bot i, so the number of bots loaded must match the number of cases.
    for (size_t i = 0; i < 4; ++i) {
        cases[i].make(*Bot(i));
        EXPECT_EQ(BotTeleport::Eligible(*Bot(i)), cases[i].eligible) << cases[i].what;
    }
    // Only bot 0 can go, whatever the draw.
    for (int seed = 0; seed < 5; ++seed) {
        Random::InitState(static_cast<std::uint32_t>(seed));
        // Cleared by hand, so that the flag read after the call can come only from this call and
        // not from the previous seed.
        bots->isChangedPositonBot = false;
        teleport->ChangePositionBot(50.0f, 2.0f);
        ASSERT_TRUE(bots->IsChangedPositionBot());
        EXPECT_EQ(bots->_currentBot.get(), Bot(0));
    }
}

// Follows one drop of 2 s: still in the air after 1 s, and at 2.1 s on the ground with the boost,
// the flag and the cash gone.
TEST_F(CatchUp, TheDroppedBotGlidesDownBehindThePlayerAndRacesOnOnFoot) {
    LoadBots(1);
    // Left on, the component could start a drop of its own and disturb the timeline.
    teleport->SetEnabled(false);  // one drop, by hand
    StartRace();
    ASSERT_FALSE(bots->IsChangedPositionBot());
    teleport->_machineUseTime = 2.0f;
    teleport->ChangePositionByIndex(100.0f, 2.0f, 0);
    EXPECT_NEAR(Bot(0)->SplineFollowerBot()->distance(), 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Height(0), BotTeleport::kDropHeight);
    // isBoost makes the bot ignore gates while it comes down; it has to be cleared on landing, or
    // the bot could not take a vehicle again.
    EXPECT_TRUE(Bot(0)->isBoost);
    EXPECT_TRUE(bots->IsChangedPositionBot());
    ASSERT_NE(Bot(0)->transform()->Find("TeleportCash"), nullptr);
    world.StepSeconds(1.0);
    EXPECT_GT(Height(0), 0.5f);
    EXPECT_LT(Height(0), BotTeleport::kDropHeight);
    world.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Height(0), 0.0f);
    EXPECT_FALSE(Bot(0)->isBoost);
    EXPECT_FALSE(bots->IsChangedPositionBot());
    EXPECT_EQ(Bot(0)->transform()->Find("TeleportCash"), nullptr) << "the pile is destroyed, not kept";
    EXPECT_TRUE(Bot(0)->SplineFollowerBot()->enabled()) << "on the track";
}

TEST_F(CatchUp, NoDropUnlessThePlayerLeadsOnFootBeforeTheLastTenth) {
    LoadBots(2);
    StartRace();
    auto* standings = world.world().FindObjectOfType<NumberInRace>();
    ASSERT_NE(standings, nullptr);
    world.Step();
    // The bots start ahead: the player is third and nothing moves.
    ASSERT_EQ(standings->NumberPlayer(), 3);
    world.StepSeconds(0.5);
    EXPECT_FALSE(bots->IsChangedPositionBot());
    // Ahead of both: a drop starts.
    player()->Follower()->SetDistance(200.0f);
    // The standings have to be worked out again before the drop can see that the player leads.
    world.Step(2);
    ASSERT_EQ(standings->NumberPlayer(), 1);
    EXPECT_TRUE(bots->IsChangedPositionBot());
    // The bot lands _newPosition behind the player's 200; 2 units of slack cover what is driven in
    // these frames.
    EXPECT_NEAR(bots->_currentBot->SplineFollowerBot()->distance(), 200.0f - teleport->_newPosition, 2.0f);
}

TEST(TeleportCash, APileLosesABillEveryTenthOfASecondAndAnEmptyOneEndsAtOnce) {
    testing_support::TestWorld world;
    BotTeleportCash* pile = nullptr;
    BotTeleportCash* empty = nullptr;
    world.LoadScene([&] {
        pile = Object::Instantiate(BotTeleportCash::Template())->GetComponent<BotTeleportCash>();
        empty = GameObject::Create("Empty")->AddComponent<BotTeleportCash>();
    });
    world.Step();
    // A pile without bills has nothing to take off and must simply end.
    empty->Spend();
    world.Step();
    pile->Spend();
    auto shown = [&] {
        int n = 0;
        for (auto& bill : pile->_cash) n += bill->activeSelf() ? 1 : 0;
        return n;
    };
    // The pile starts with five bills, and the first is hidden inside Spend, before any frame is
    // stepped.
    EXPECT_EQ(shown(), 4) << "the top bill goes at once";
    world.StepSeconds(0.35);
    // Three more went at 0.1, 0.2 and 0.3 s.
    EXPECT_EQ(shown(), 1);
    world.StepSeconds(0.1);
    EXPECT_EQ(shown(), 0) << "the last one 0.4 s after the first";
    // Stopping a pile that has already run out, and stepping on for a second, must do nothing
    // more.
    pile->StopSpend();
    world.StepSeconds(1.0);
}

}  // namespace
}  // namespace runner_test

namespace runner_test {
namespace {

TEST(CatchUpConfig, ValuesThatAreNotPositiveKeepTheDefaults) {
    testing_support::TestWorld world;
    BotTeleport* t = nullptr;
    world.LoadScene([&] { t = GameObject::Create("Player")->AddComponent<BotTeleport>(); });
    world.Step();
    t->ApplyConfig(nlohmann::json::parse(R"({"machineUseTime": 2.5, "newPosition": 30})"), "catchup.json");
    EXPECT_FLOAT_EQ(t->_machineUseTime, 2.5f);
    EXPECT_FLOAT_EQ(t->_newPosition, 30.0f);
    // Zero and negative values are both refused, and the values in force stay: here 2.5 and 30
    // from the call before.
    t->ApplyConfig(nlohmann::json::parse(R"({"machineUseTime": 0, "newPosition": -4})"), "catchup.json");
    EXPECT_FLOAT_EQ(t->_machineUseTime, 2.5f);
    EXPECT_FLOAT_EQ(t->_newPosition, 30.0f);
    // The message names the file and the key, so that the faulty entry can be found.
    EXPECT_TRUE(world.Logged("catchup.json: \"machineUseTime\" should be positive"));
    EXPECT_TRUE(world.Logged("catchup.json: \"newPosition\" should be positive"));
}

}  // namespace
}  // namespace runner_test
