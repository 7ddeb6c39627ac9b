/*
 * Runs bots on the game's scene and checks their line-up, looks, vehicles, money and sideways
 * moves. A test loads a level whose botSpawner item carries the fields it needs, waits two frames
 * for the bots to stand on the track, then starts the race if the bots have to move. Vehicle
 * changes go through the bot's TransportStateChanger, with the gate's position and heading set
 * beforehand where they matter. From then on the tests step time and compare the bot with a
 * timeline, so their waits depend on the durations of the slide, the off-road mark and the
 * spending of bills.
 */
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CharacterRenderer.h"
#include "game/bots/BotSpawner.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/bots/TransportStateChanger.h"
#include "game/config/BotsConfig.h"
#include "game/race/EnemyArrow.h"
#include "game/race/NickManager.h"
#include "game/race/NickSetter.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

// One bot far ahead of the player, out of the way of a ram.
const char* const kAhead = R"("count": 1, "startPosition": 0.3)";

// The spawner found by LoadBots is the way to the bots, so LoadBots has to come before any other
// helper that takes a bot index. Loading again replaces the scene, and pointers to bots taken
// earlier must not be used after it.
struct Bots : RaceScene {
    BotSpawner* spawner = nullptr;

    // The level with a spawner of `count` bots; steps until they stand on the track.
    void LoadBots(const std::string& spawnerFields, const std::string& more = "") {
        // The fields are pasted into the item's JSON object as they are, and `more` follows the
        // closing brace, so it must begin with a comma.
        Load(R"({"type": "botSpawner", )" + spawnerFields + "}" + more);
        spawner = world.world().FindObjectOfType<BotSpawner>();
        ASSERT_NE(spawner, nullptr);
        world.Step(2);
    }
    VehicleSetter* Bot(size_t i) { return spawner->Bots().at(i).get(); }
    TransportStateChanger* Machine(size_t i) {
        return Bot(i)->gameObject()->GetComponent<TransportStateChanger>();
    }
    StackCash* Pile(size_t i) { return Bot(i)->gameObject()->GetComponent<StackCash>(); }
    // Both halves are needed: a vehicle can be the current one and yet hidden, as during the slide
    // to the water.
    bool Shows(size_t bot, int vehicle) {
        auto& v = Bot(bot)->transport[static_cast<size_t>(vehicle)];
        return v->activeSelf() && Bot(bot)->CurrentTransport() == v.get();
    }
    // Lays `count` bills on a bot's pile.
    void GiveBotBills(size_t bot, int count) {
        for (int i = 0; i < count; ++i)
            Pile(bot)->AddMoney(Object::Instantiate(CashArt::BillPrefab(), nullptr)->transform());
    }
    // A trigger tagged as road, which tests pass to OnTriggerEnter by hand at the moment they
    // choose. At 500 units below the track it cannot start a contact of its own.
    engine::Collider& Road() {
        auto* road = GameObject::Create("Road");
        road->tag = "Road";
        road->transform()->SetPosition({0.0f, -500.0f, 0.0f});  // out of everyone's way
        auto* c = road->AddComponent<engine::BoxCollider>();
        c->SetIsTrigger(true);
        return *c;
    }
    Transport Of(TransportType type) { return RunnerConfig::Shared().transports.Get(type); }
};

// Without fields for place and spacing, bot i stands at 0.01 + 0.04 * i of the track, 3 units to
// the right for even i and to the left for odd i. Bot 2, for example, is at 0.09 and x = 3.
TEST_F(Bots, FourBotsLineUpAlternatelyRightAndLeftWithTheirOwnLooksNamesAndFlags) {
    LoadBots(R"("count": 4)");
    ASSERT_EQ(spawner->Bots().size(), 4u);
    const double percents[] = {0.01, 0.05, 0.09, 0.13};
    const float offsets[] = {3.0f, -3.0f, 3.0f, -3.0f};
    // Sets drop duplicates, so a size of 4 after the loop means that no two bots share a nick or a
    // body material.
    std::set<std::string> nicks;
    std::set<const Material*> bodies;
    Spline* track = Level::Instance()->Spline();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Bot(i)->SplineFollowerBot()->percent(), percents[i], 1e-6);
        EXPECT_FLOAT_EQ(Bot(i)->SplineFollowerBot()->motionOffset().x, offsets[i]);
        Vector3 at = Bot(i)->transform()->position();
        EXPECT_NEAR(at.x, offsets[i], 1e-3f);  // the track runs along +Z: right is +X
        EXPECT_NEAR(at.z, track->EvaluatePosition(percents[i]).z, 1e-3f);
        auto* nick = Bot(i)->gameObject()->GetComponent<NickSetter>();
        ASSERT_NE(nick, nullptr);
        nicks.insert(nick->Nick());
        const std::string& flag = nick->Flag();
        ASSERT_EQ(flag.rfind("<sprite=", 0), 0u) << flag;
        // The prefix "<sprite=" is 8 characters long and stoi stops at the first character that is
        // not a digit, so "<sprite=12>" gives 12.
        int index = std::stoi(flag.substr(8));
        EXPECT_GE(index, 0);
        EXPECT_LT(index, NickManager::kFlags);
        EXPECT_EQ(nick->nickText->text(), flag + nick->Nick());
        auto* look = Bot(i)->gameObject()->GetComponentInChildren<engine::CharacterRenderer>(true);
        bodies.insert(look->sharedMaterials.at(2).get());
        EXPECT_FALSE(Bot(i)->IsOutRoad());
        EXPECT_TRUE(Shows(i, VehicleSetter::kFoot));
    }
    EXPECT_EQ(nicks.size(), 4u);
    EXPECT_EQ(bodies.size(), 4u);
    // An edge arrow per bot in its body colour, pointing from the player.
    std::vector<EnemyArrow*> arrowSets;
    // Searches the whole scene from its roots, to prove that there is a single arrow set and not
    // one per bot.
    for (Transform* r : world.world().roots())
        for (auto* a : r->gameObject()->GetComponentsInChildren<EnemyArrow>(true)) arrowSets.push_back(a);
    ASSERT_EQ(arrowSets.size(), 1u);
    ASSERT_EQ(arrowSets[0]->arrows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        Arrow* arrow = arrowSets[0]->arrows[i].get();
        EXPECT_EQ(arrow->Target(), Bot(i)->transform());
        EXPECT_EQ(arrow->Player(), root());
        auto* look = Bot(i)->gameObject()->GetComponentInChildren<engine::CharacterRenderer>(true);
        // Compared by colour and not by material, as the arrow is an image that only takes over
        // the tint.
        EXPECT_EQ(arrow->image->color, look->sharedMaterials.at(2)->color);
    }
    // Standing until the start.
    Vector3 before = Bot(0)->transform()->position();
    world.StepSeconds(1.0);
    // Exact equality on purpose: before the start a bot must not creep even by a rounding error.
    EXPECT_EQ(Bot(0)->transform()->position(), before);
    StartRace();
    world.StepSeconds(1.0);
    EXPECT_GT(Bot(0)->transform()->position().z, before.z + 5.0f);
}

// Positions add up from the start: 0.2, 0.3, 0.4. Bot 1 is odd, so its offset of 2 is to the left,
// -2.
TEST_F(Bots, SpacingAndSideOffsetComeFromTheItem) {
    LoadBots(R"("count": 3, "startPosition": 0.2, "distance": 0.1, "offset": 2)");
    EXPECT_NEAR(Bot(1)->SplineFollowerBot()->percent(), 0.3, 1e-6);
    EXPECT_NEAR(Bot(2)->SplineFollowerBot()->percent(), 0.4, 1e-6);
    EXPECT_FLOAT_EQ(Bot(1)->SplineFollowerBot()->motionOffset().x, -2.0f);
}

// Spawn adds to the bots already there, so the totals run 1, then 1 + 5 = 6, then 6 + 1 = 7.
TEST_F(Bots, MoreBotsThanColourSetsReuseTheSetsWithOneError) {
    LoadBots(R"("count": 1)");
    spawner->botsColoristics.BotsColoristicsMaterials.resize(2);
    // Emptied along with the shortened list, so that nothing from the first spawn is left in it.
    spawner->botsColoristicsMaterials.clear();
    spawner->count = 5;
    int errors = 0;
    engine::Connection listener =
        Debug::AddListener([&errors](engine::LogType type, const std::string& message, const std::string&) {
            // Counts only errors that speak of colour sets, so other messages cannot change the
            // result. Five bots on two sets repeat a set at least three times, yet one error is
            // expected.
            if (type == engine::LogType::Error && message.find("colour sets") != std::string::npos) ++errors;
        });
    spawner->Spawn();
    world.Step();
    EXPECT_EQ(spawner->Bots().size(), 6u);
    EXPECT_EQ(errors, 1);
    // With no colour sets at all the bots race in their plain look.
    spawner->botsColoristics.BotsColoristicsMaterials.clear();
    spawner->botsColoristicsMaterials.clear();
    spawner->count = 1;
    spawner->Spawn();
    world.Step();
    EXPECT_EQ(spawner->Bots().size(), 7u);
}

// Parses the file directly, because the refusal comes from reading the level and no scene is to be
// built.
TEST_F(Bots, ALevelRefusesMoreBotsThanColourSets) {
    RegisterLevelItems();
    // The limit is read from the configuration, so sets + 1 stays the smallest refused count when
    // colour sets are added or removed.
    const size_t sets = BotsConfig::Shared().colours.BotsColoristicsMaterials.size();
    auto level = LevelFile::Parse(
        R"({"track": {"points": [[0,0,0],[0,0,400]]}, "items": [{"type": "botSpawner", "count": )" +
            std::to_string(sets + 1) + "}]}",
        "many.json");
    ASSERT_FALSE(level);
    // The error must lead the level's author to the field: the count of the first item.
    EXPECT_EQ(level.error->path, "$.items[0].count");
}

// The bot is created at the track's start and then put in its place. With the default offset of 3,
// the bills at 0.05 and 1.5 units aside lie halfway on both axes, where a contact swept along that
// jump would touch them.
TEST_F(Bots, ABotPicksUpNoBillOnItsWayFromWhereItIsBuiltToWhereItStands) {
    // Bills midway between the spawner (the track's start) and the bot's place.
    LoadBots(R"("count": 1, "startPosition": 0.1)",
             R"(, {"type": "bills", "at": 0.05, "offset": 1.5, "count": 3})");
    world.StepSeconds(0.5);
    EXPECT_EQ(Pile(0)->AmountMoney(), 0);
    EXPECT_EQ(stack()->AmountMoney(), 0);
}

// A bot taking a boat, as one timeline from the gate's hand-over.
TEST_F(Bots, AWaterGateSlidesTheBotToTheWaterShowsTheBoatAndTakesItOffTheRoad) {
    LoadBots(kAhead);
    StartRace();
    // Enough money to keep the boat to the end of the timeline; an empty pile would end the ride
    // early.
    GiveBotBills(0, 20);
    WaterEntry entry{{10.0f, 0.0f, 60.0f}, Quat::Euler(0.0f, 30.0f, 0.0f)};
    // The target goes in before the state changes, because the slide starts from that change and
    // needs to know where to go.
    Machine(0)->SetBoatTarget(entry);
    Machine(0)->ChangeState(Of(TransportType::Water));
    world.Step();
    EXPECT_EQ(Bot(0)->CurrentTransport()->activeSelf(), false) << "hidden while it slides";
    // The follower must be off during the slide, or it would pull the bot back to the track.
    EXPECT_FALSE(Bot(0)->SplineFollowerBot()->enabled());
    // The slide takes about 0.8 s, and the boat is shown at its end.
    world.StepSeconds(0.85);
    EXPECT_TRUE(Shows(0, VehicleSetter::kBoat));
    EXPECT_FALSE(Bot(0)->IsOutRoad());
    engine::Collider& road = Road();
    world.StepSeconds(0.45);  // 1.3 s: not yet off the road, a road is ignored
    // The gate stands by the road, so a road touched before the off-road mark must not end the
    // ride. The same call at 2.3 s does end it.
    Bot(0)->OnTriggerEnter(road);
    EXPECT_TRUE(Shows(0, VehicleSetter::kBoat));
    world.StepSeconds(0.55);  // 1.85 s
    EXPECT_TRUE(Bot(0)->IsOutRoad());
    // The boat runs on the gate's heading, not world +Z.
    Vector3 f = Bot(0)->transform()->forward();
    // sin 30 degrees is 0.5, while a bot facing world +Z would give 0.
    EXPECT_NEAR(f.x, std::sin(30.0f * Mathf::Deg2Rad), 0.02f);
    world.StepSeconds(0.45);  // 2.3 s
    Bot(0)->OnTriggerEnter(road);
    EXPECT_TRUE(Shows(0, VehicleSetter::kFoot));
    EXPECT_FALSE(Bot(0)->IsOutRoad());
    EXPECT_TRUE(Bot(0)->SplineFollowerBot()->enabled());
    // Leaving the boat starts a timer that is still on here and has run out 2.1 s later.
    EXPECT_TRUE(Bot(0)->IsTimerTransportOut());
    world.StepSeconds(2.1);
    EXPECT_FALSE(Bot(0)->IsTimerTransportOut());
}

// An empty pile ends any ride, but only a boat already marked off the road has no track to return
// to. The cases put the last bill on either side of that mark.
TEST_F(Bots, CashRunningOutPutsTheBotOnFootOrOutOfTheRace) {
    struct Case {
        const char* name;
        TransportType type;
        double runOutAfter;  // seconds from the boat being shown (or the car taken) to the last bill
        bool dropsOut;
    };
    const Case cases[] = {
        {"car", TransportType::Ground, 0.0, false},
        {"boat, before off-road", TransportType::Water, 0.0, false},
        {"boat, after off-road", TransportType::Water, 1.2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBots(kAhead);
        StartRace();
        VehicleSetter* bot = Bot(0);
        int drops = 0;
        bot->OnDropOut.Subscribe([&drops](VehicleSetter*) { ++drops; });
        const Transport t = Of(c.type);
        // One bill more than is spent in runOutAfter. With interval 5, for instance, the period is
        // 0.2 s, and 1.2 s needs 1 + 6 = 7 bills, the last of which goes at 1.4 s.
        GiveBotBills(0, 1 + static_cast<int>(std::ceil(c.runOutAfter * t.interval)));
        Machine(0)->SetBoatTarget(
            {bot->transform()->position() + Vector3{4.0f, 0.0f, 10.0f}, Quat::identity});
        Machine(0)->ChangeState(t);
        // Spending on the boat begins only when it is shown, after the slide; a car is there at
        // once.
        const double shown = c.type == TransportType::Water ? 0.8 : 0.0;
        // One more period lets the last bill go, and 0.1 s covers the rounding to whole frames.
        world.StepSeconds(shown + c.runOutAfter + 1.0 / t.interval + 0.1);
        EXPECT_EQ(Pile(0)->AmountMoney(), 0);
        EXPECT_EQ(drops, c.dropsOut ? 1 : 0);
        EXPECT_EQ(bot->gameObject()->activeSelf(), !c.dropsOut);
        // A bot that dropped out is inactive, so the checks on its way back to the track do not
        // apply.
        if (c.dropsOut) continue;
        EXPECT_TRUE(Shows(0, VehicleSetter::kFoot));
        EXPECT_TRUE(bot->SplineFollowerBot()->enabled()) << "back on the track, not walking on the water";
        // Waits past the moment at which the boat's off-road mark would have come, to show that
        // leaving the boat early called it off.
        world.StepSeconds(1.5);
        EXPECT_FALSE(bot->IsOutRoad()) << "the pending off-road mark was cancelled";
        EXPECT_TRUE(bot->gameObject()->activeSelf());
    }
}

// The decline is derived from the pile and the price, and its two extremes are covered: no bills
// gives an infinite slope, a price of 0 gives none at all.
TEST_F(Bots, AFlyerClimbsThenGlidesAtASlopeSetByPileAndPriceAndPositionsStayFinite) {
    struct Case {
        int bills;
        int price;
        float decline;  // expected units per second; < 0: infinite
        bool keepsHeight;
    };
    // interval 2: the stack's period is 0.5 s.
    const Case cases[] = {{20, 10, 11.0f, false}, {0, 10, -1.0f, false}, {20, 0, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bills) + " bills, price " + std::to_string(c.price));
        // The vehicle's values are fixed here, so the expected slope does not shift with the
        // game's tuning.
        SetTransport("Flyer", R"({"type": "Fly", "price": )" + std::to_string(c.price) +
                                  R"(, "transportSpeed": 20, "interval": 2})");
        LoadBots(kAhead);
        StartRace();
        GiveBotBills(0, c.bills);
        Machine(0)->ChangeState(RunnerConfig::Shared().transports.Get(TransportType::Fly));
        // The cast holds because the state registered for Fly is a FlyState.
        auto* fly = static_cast<FlyState*>(Machine(0)->GetState(TransportType::Fly));
        if (c.decline < 0.0f)
            EXPECT_TRUE(std::isinf(fly->declinePerSecond));
        else
            EXPECT_NEAR(fly->declinePerSecond, c.decline, 1e-3f);
        float peak = 0.0f;
        // 240 frames are 4 s at 60 a second. That covers the climb and then the glide, as a fall
        // from 9.4 units at 11 a second takes about 0.9 s.
        for (int frame = 0; frame < 240; ++frame) {
            world.Step();
            Vector3 p = Bot(0)->transform()->position();
            // Checked in each frame, since an infinite slope times a zero time or height would
            // turn into NaN and spread to later positions.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << frame;
            peak = std::max(peak, p.y);
        }
        // Without a bill the bot is back on the track at once, on the ground.
        if (c.bills > 0) {
            EXPECT_GT(peak, 9.4f);
        }
        // With a price of 0 the bot must still be at its peak; otherwise it must be back on the
        // ground.
        EXPECT_NEAR(Bot(0)->transform()->position().y, c.keepsHeight ? peak : 0.0f, 0.6f);
    }
}

// Two guards in one test: ending a state when there is none, and a change of state refused while
// isBoost is set.
TEST_F(Bots, AStateMachineWithoutAStateIgnoresDisableAndABoostedBotIgnoresGates) {
    LoadBots(R"("count": 1)");
    Machine(0)->DisableCurrentState();
    EXPECT_EQ(Machine(0)->currentState, nullptr);
    Machine(0)->DisableCurrentState();  // nothing to end
    Bot(0)->isBoost = true;
    Machine(0)->ChangeState(Of(TransportType::Ground));
    EXPECT_FALSE(Bot(0)->IsCar());
}

// The same rule as for the boat, with a turn to the left: sin(-40 degrees) is about -0.64, so the
// sign is checked too.
TEST_F(Bots, AFlyerLeavesOnTheGatesHeading) {
    LoadBots(kAhead);
    StartRace();
    GiveBotBills(0, 30);
    Machine(0)->SetBoatTarget({{0.0f, 0.0f, 0.0f}, Quat::Euler(0.0f, -40.0f, 0.0f)});
    Machine(0)->ChangeState(Of(TransportType::Fly));
    world.StepSeconds(1.6);
    EXPECT_TRUE(Shows(0, VehicleSetter::kFlyer));
    EXPECT_NEAR(Bot(0)->transform()->forward().x, std::sin(-40.0f * Mathf::Deg2Rad), 0.02f);
}

// The race is never started, as the timer that shows the vehicle again runs without it.
TEST_F(Bots, ASecondKnockRestartsTheReShowOfTheVehicle) {
    LoadBots(kAhead);
    // Kept from before the knock, so that the later checks look at this very object.
    GameObject* foot = Bot(0)->CurrentTransport();
    Bot(0)->DisableCurrentTransport();
    world.StepSeconds(2.0);
    Bot(0)->DisableCurrentTransport();
    world.StepSeconds(1.5);  // 3.5 s after the first knock: the first timer was ended
    EXPECT_FALSE(foot->activeSelf());
    // 3.1 s after the second knock, so the full delay is counted from that one.
    world.StepSeconds(1.6);
    EXPECT_TRUE(foot->activeSelf());
}

// A new call must replace the move in progress instead of waiting for it or adding to its target.
TEST_F(Bots, AvoidingCashSwervesAtOnceToFourToFiveUnitsAlsoDuringAMove) {
    LoadBots(kAhead);
    StartRace();
    auto* sides = Bot(0)->gameObject()->GetComponent<SplineSidesMoving>();
    for (int i = 0; i < 20; ++i) {
        sides->AvoidCash();
        // The sign is left open: the bot may swerve to either side, but by at least 4 and at most
        // 5 units.
        EXPECT_GE(std::abs(sides->targetOffset), 4.0f);
        EXPECT_LE(std::abs(sides->targetOffset), 5.0f);
        EXPECT_EQ(sides->time, 0.0f);
        world.Step(3);  // the move has begun; the next call cuts it off
        EXPECT_TRUE(sides->movingSide.active());
    }
    // Long enough for the sideways moves to run on by themselves; the offset must stay within 5
    // units, with a little room for float rounding.
    world.StepSeconds(10.0);
    EXPECT_LE(std::abs(sides->GetSplineOffsetX()), 5.0f + 1e-4f);
}

}  // namespace
}  // namespace runner_test
