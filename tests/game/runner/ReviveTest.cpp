/*
 * Plays the drowning and revive flow on the headless race scene. The fixture loads a track with
 * two boat sections, starts the race and lays two bills; each test then lets the runner drown and
 * sink until the revive menu should be up. The tests leave that menu through its revive button,
 * its refusal button, the end of its countdown or a scene load. They check the time scale, the
 * recorded end statuses and the state the runner is left in.
 */
#include "engine/core/World.h"
#include "game/menus/ReviveTimer.h"
#include "game/runner/FollowObject.h"
#include "game/runner/Reviver.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

using P = AnimatorParameters;

// Two boat sections. The first gate hands a boat from two bills, which the crossing spends down to
// one at its road; the second hands one to any pile, which spends its last bill on the water.
struct Revive : RaceScene {
    // A fraction of the track, as the items' "at" is: 0.05 of 400 units puts the gate 20 units in.
    static constexpr float kFirstGate = 0.05f;

    void SetUp() override {
        // Must come before Load, which is what hands the fixture's config to RunnerConfig.
        SetTransport("Boat", R"({"type": "Water", "transportSpeed": 20, "interval": 0.3})");
        auto boat = [](float at, const char* bands, const char* transports) {
            return R"({"type": "transportGate", "at": )" + std::to_string(at) + R"(, "moneyCount": )" +
                   bands + R"(, "transports": )" + transports + R"(, "side": "right"})";
        };
        Load(boat(kFirstGate, "[2, 2]", R"(["Track", "Boat"])") + R"(, {"type": "road", "at": 0.3}, )" +
             boat(0.45f, "[0]", R"(["Boat"])") + R"(, {"type": "road", "at": 0.7})");
        StartRace();
        // The pile has to be there before the runner reaches the gate at 20 units, whose boat
        // takes two bills.
        GiveBills(2);
    }
    // Waits up to 30 simulated seconds at 60 steps each for the drowning, then long enough for the
    // sinking to end and the menu to open.
    void DrownAndSink() {
        ASSERT_TRUE(world.StepUntil([&] { return spawner()->isDrowned(); }, 60 * 30));
        world.StepSeconds(1.05);
    }
    // A finger's tap on a button of the revive menu, through the pointer like a player's.
    void Tap(const char* button) {
        Transform* t =
            Menus::GUIManager::GetUI<ReviveMenu>()->transform()->Find(std::string("Card/") + button);
        ASSERT_NE(t, nullptr) << button;
        // The button's position serves directly as the touch point, and press and release get a
        // step each so that the pointer sees both.
        Vector2 at(t->position().x, t->position().y);
        world.TouchDown(0, at);
        world.Step();
        world.TouchUp(0, at);
        world.Step();
    }
    ReviveTimer* Countdown() { return Menus::GUIManager::GetUI<ReviveMenu>()->reviveTimer.get(); }
};

TEST_F(Revive, TheFirstDrowningIsRevivedOnFootAndTheSecondLosesTheLevel) {
    DrownAndSink();
    ASSERT_TRUE(ReviveMenuOpen());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the race holds still";
    Vector3 sunk = root()->position();
    world.StepSeconds(1.0);
    EXPECT_EQ(root()->position(), sunk);
    // The countdown advances while the time scale is 0, so it cannot depend on scaled time.
    EXPECT_LT(Countdown()->timeLeft(), Countdown()->initialTime - 0.9f) << "the countdown runs";
    Tap("ReviveButton");
    EXPECT_FALSE(ReviveMenuOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Reviver::Instance()->revived());
    EXPECT_TRUE(Current(TransportType::Track));
    EXPECT_FALSE(spawner()->isDrowned());
    EXPECT_FALSE(animator()->GetBool(P::Drown));
    EXPECT_TRUE(animator()->GetBool(P::Run));
    EXPECT_GT(sunk.z, 0.3f * kLength) << "past the shortcut";
    // Where it left the track: at the gate, less the racer's and the gate's reach.
    EXPECT_LE(player()->Follower()->percent(), kFirstGate);
    // Two units of 400 are 0.005, so the runner may stand from 0.045 to 0.05 of the track, 18 to
    // 20 units in.
    EXPECT_GE(player()->Follower()->percent(), kFirstGate - 2.0f / kLength);
    EXPECT_NEAR(root()->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, root()->eulerAngles().y), 0.0f, 0.01f) << "facing on";
    EXPECT_EQ(stack()->AmountMoney(), 1);
    EXPECT_FALSE(stack()->isSpending());
    float z = root()->position().z;
    world.StepSeconds(1.0);
    EXPECT_GT(root()->position().z, z + 10.0f) << "the race goes on";
    EXPECT_TRUE(Current(TransportType::Track)) << "one bill takes no boat at the gate it stands at";
    EXPECT_TRUE(ends.empty());

    // The one revive is used up, so this drowning opens no menu and goes straight to a single lost
    // ending.
    DrownAndSink();
    EXPECT_FALSE(ReviveMenuOpen());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].win);
    EXPECT_EQ(spawner()->drownings(), 2);
}

TEST_F(Revive, ADrowningOnTheTrackIsRevivedAtItsNearestPoint) {
    world.StepSeconds(0.3);
    ASSERT_LT(root()->position().z, kFirstGate * kLength - 2.0f) << "before the first gate";
    // Drowned by hand on dry track, so DrownAndSink finds the flag already set and only the
    // sinking is left to wait for.
    spawner()->DrownPlayer();
    DrownAndSink();
    Vector3 sunk = root()->position();
    Tap("ReviveButton");
    ASSERT_TRUE(Reviver::Instance()->revived());
    EXPECT_NEAR(player()->Follower()->percent(), sunk.z / kLength, 0.002);
    EXPECT_TRUE(Current(TransportType::Track));
}

TEST_F(Revive, TheCountdownsEndLosesTheLevel) {
    DrownAndSink();
    ASSERT_TRUE(ReviveMenuOpen());
    // The 0.2 s margin covers the time the menu was already open inside DrownAndSink; the 0.3 s
    // after it then crosses the end.
    world.StepSeconds(Countdown()->initialTime - 0.2);
    EXPECT_TRUE(ends.empty());
    world.StepSeconds(0.3);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].win);
    EXPECT_FALSE(ReviveMenuOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Reviver::Instance()->revived());
}

TEST_F(Revive, NoThanksLosesTheLevel) {
    DrownAndSink();
    Tap("NoThanksButton");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].win);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Revive, LeavingTheSceneWhileTheMenuShowsLetsTheNextOneRun) {
    DrownAndSink();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    // The time scale is static and outlives the scene, so a menu torn down without restoring it
    // would leave the next race frozen.
    SceneManager::LoadScene(0);
    world.Step(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace runner_test
