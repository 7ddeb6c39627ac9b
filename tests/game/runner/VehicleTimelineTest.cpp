/*
 * Runs whole races through gates and road bands and checks when the runner's vehicle changes and
 * where the runner ends up. Tests adjust transports, load a level, start the race, give bills and
 * then step to the moment of interest. The pile, the spending rate and the distance to the next
 * band decide whether a vehicle runs dry, lands or drowns. The spawner, the track follower and the
 * animator have to agree after each change.
 */
#include <cmath>

#include "game/runner/FlyerScript.h"
#include "game/runner/FollowObject.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

using P = AnimatorParameters;

// One gate at 20 units handing everyone the same transport, and road bands where asked.
std::string GateTo(const char* transport, float at = 0.05f, const std::string& extra = "") {
    // The extra text goes directly after the transports array, so it has to start with its own
    // comma.
    return R"({"type": "transportGate", "at": )" + std::to_string(at) +
           R"(, "moneyCount": [0], "transports": [")" + transport + "\"]" + extra + "}";
}
std::string RoadAt(float at) {
    return R"({"type": "road", "at": )" + std::to_string(at) + "}";
}

// Sets the three vehicles to known speeds and spending rates before a level is loaded. A test that
// needs another rate sets it again before its own load.
struct Vehicles : RaceScene {
    void SetUp() override {
        // Slow spending unless a test says otherwise, so the bills it gives stay put.
        SetTransport("Car", R"({"type": "Ground", "transportSpeed": 20, "interval": 0.01})");
        // One bill lasts 100 s at this rate, far longer than the crossings here.
        SetTransport("Boat", R"({"type": "Water", "transportSpeed": 20, "interval": 0.01})");
        SetTransport("Flyer", R"({"type": "Fly", "transportSpeed": 20, "interval": 2})");
        config.settings.flyHight = 10.0f;
    }
    // Runs through the gate at `at` and waits until `type` is current (a boat after its jump).
    void TakeAt(float at, TransportType type) {
        // The 0.6 units past the gate make sure its trigger has been crossed.
        ASSERT_TRUE(RunTo(at * kLength + 0.6f));
        // A boat becomes current only after the jump to the water, so up to 90 frames are allowed.
        ASSERT_TRUE(world.StepUntil([&] { return Current(type); }, 90));
    }
    double Percent() { return player()->Follower()->percent(); }
    bool Flag(const char* name) { return animator()->GetBool(name); }
};

TEST_F(Vehicles, ACarThatRunsDryPutsTheRunnerOnFootAndARoadOnFootDoesNothing) {
    // Overrides the fixture's slow rate, so that the bills run out during the test.
    SetTransport("Car", R"({"type": "Ground", "transportSpeed": 20, "interval": 2})");
    Load(GateTo("Car") + "," + RoadAt(0.3f));
    StartRace();
    GiveBills(3);
    TakeAt(0.05f, TransportType::Ground);
    EXPECT_TRUE(spawner()->IsCar());
    EXPECT_FALSE(spawner()->IsTruck());
    EXPECT_TRUE(Flag(P::Driving));
    EXPECT_EQ(stack()->AmountMoney(), 3);
    world.StepSeconds(1.2);
    EXPECT_TRUE(Current(TransportType::Ground)) << "3 bills at 2 a second last 1.5 s";
    // Brings the total to 1.55 s, just past the 1.5 s that three bills last.
    world.StepSeconds(0.35);
    EXPECT_TRUE(Current(TransportType::Track));
    // IsTruck holds while the runner is on foot, not in some further vehicle.
    EXPECT_TRUE(spawner()->IsTruck());
    EXPECT_FALSE(spawner()->IsCar());
    EXPECT_TRUE(Flag(P::Run));
    EXPECT_FALSE(spawner()->isDrowned());
    // Runs 3 units past the road band, which must neither change the transport nor count as a
    // drowning.
    ASSERT_TRUE(RunTo(0.3f * kLength + 3.0f));
    world.Step(5);
    EXPECT_TRUE(Current(TransportType::Track));
    EXPECT_EQ(spawner()->drownings(), 0);
    EXPECT_TRUE(ends.empty());
}

TEST_F(Vehicles, ABoatThatReachesTheRoadWithFiveBillsPutsTheRunnerBackOnTheTrackAtTheNearestPoint) {
    Load(GateTo("Boat", 0.05f, R"(, "side": "right")") + "," + RoadAt(0.3f));
    StartRace();
    GiveBills(5);
    ASSERT_TRUE(RunTo(20.6f));
    world.Step(2);
    EXPECT_TRUE(Flag(P::Jump));
    // The follower lets go of the runner during the jump and the crossing, and takes hold again on
    // landing.
    EXPECT_FALSE(player()->Follower()->follow);
    TakeAt(0.05f, TransportType::Water);
    EXPECT_NEAR(root()->position().x, 9.5f, 0.05f) << "on the water entry point";
    EXPECT_TRUE(Flag(P::Driving));
    // The 100 units to the road take 5 s at 20 a second; 600 frames leave ample room.
    ASSERT_TRUE(world.StepUntil([&] { return Current(TransportType::Track); }, 600));
    EXPECT_NEAR(Percent(), 0.3, 0.01);
    EXPECT_NEAR(root()->position().x, 0.0f, 1e-3f) << "centred";
    EXPECT_NEAR(root()->position().y, 0.0f, 1e-3f);
    // Five seconds at 0.01 bills a second spend no whole bill.
    EXPECT_EQ(stack()->AmountMoney(), 5);
    EXPECT_TRUE(player()->Follower()->follow);
    EXPECT_TRUE(Flag(P::Run));
    EXPECT_EQ(spawner()->drownings(), 0);
}

TEST_F(Vehicles, ABoatThatReachesTheRoadWithOneBillDrownsOnceAndOffersTheRevive) {
    Load(GateTo("Boat", 0.05f, R"(, "side": "right")") + "," + RoadAt(0.3f));
    StartRace();
    GiveBills(1);
    TakeAt(0.05f, TransportType::Water);
    ASSERT_TRUE(world.StepUntil([&] { return spawner()->isDrowned(); }, 600));
    EXPECT_TRUE(Flag(P::Drown));
    Vector3 at = root()->position();
    // Checked just before the sinking starts: the height has not moved and no menu is open.
    // Another 0.5 s brings the total to 1.05 s, when both have happened.
    world.StepSeconds(0.55);
    EXPECT_NEAR(root()->position().y, at.y, 1e-3f) << "the sinking starts at 0.6 s";
    EXPECT_FALSE(ReviveMenuOpen());
    world.StepSeconds(0.5);
    EXPECT_NEAR(root()->position().z, at.z + VehicleSpawner::kDrownSlide, 0.01f);
    // The depth is a world height, while the slide is measured from the place of drowning.
    EXPECT_NEAR(root()->position().y, VehicleSpawner::kSinkDepth, 0.01f);
    EXPECT_TRUE(ReviveMenuOpen());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(spawner()->drownings(), 1);
}

TEST_F(Vehicles, ATrackBandOnFootChangesNothingAndInACarEndsItWithoutDrowning) {
    Load(GateTo("Track", 0.05f) + "," + GateTo("Car", 0.15f) + "," + GateTo("Track", 0.25f));
    StartRace();
    GiveBills(1);
    // The effect's object stays inactive until the first real change of vehicle.
    auto* poof = spawner()->truckPoofEffect.get();
    ASSERT_TRUE(RunTo(0.05f * kLength + 2.0f));
    EXPECT_TRUE(Current(TransportType::Track));
    EXPECT_FALSE(poof->activeSelf()) << "no change, no effect";
    EXPECT_TRUE(spawner()->IsTruck());
    EXPECT_FALSE(stack()->isSpending());
    // The single bill lasts through the 2 s drive, so it is the gate that ends the car, not an
    // empty pile.
    TakeAt(0.15f, TransportType::Ground);
    EXPECT_TRUE(stack()->isSpending());
    TakeAt(0.25f, TransportType::Track);
    EXPECT_FALSE(spawner()->isDrowned()) << "one bill, but a gate is not the cash running out";
    EXPECT_FALSE(stack()->isSpending());
    EXPECT_FALSE(spawner()->IsCar());
    EXPECT_TRUE(spawner()->IsTruck());
    EXPECT_TRUE(Flag(P::Run));
    EXPECT_FALSE(Flag(P::Driving));
    EXPECT_EQ(stack()->AmountMoney(), 1);
    // Being put back on foot is not recorded as a taken transport.
    EXPECT_EQ(spawner()->takenTransports(), (std::vector<std::string>{"Car"}));
}

TEST_F(Vehicles, TheChangeEffectPlaysAtEveryChangeOfVehicle) {
    Load(GateTo("Car", 0.05f) + "," + GateTo("Track", 0.15f) + "," + GateTo("Car", 0.25f));
    StartRace();
    GiveBills(5);
    // The search has to include inactive objects, because the effect is still switched off at this
    // point.
    auto* effect = spawner()->truckPoofEffect->GetComponentInChildren<engine::ParticleSystem>(true);
    for (float at : {0.05f, 0.15f, 0.25f}) {
        ASSERT_TRUE(RunTo(at * kLength + 0.6f));
        world.Step(2);
        EXPECT_GT(effect->particleCount(), 0) << "at " << at;
        // Gates lie 40 units apart, so after one second the effect is over and the next gate is
        // still ahead. Particles seen there must be new ones.
        world.StepSeconds(1.0);
        EXPECT_EQ(effect->particleCount(), 0);
    }
}

TEST_F(Vehicles, IsCarHoldsExactlyWhileTheCarIsCurrent) {
    Load(GateTo("Car", 0.05f) + "," + GateTo("Boat", 0.15f, R"(, "side": "right")") + "," + RoadAt(0.4f));
    StartRace();
    GiveBills(5);
    TakeAt(0.05f, TransportType::Ground);
    EXPECT_TRUE(spawner()->IsCar());
    ASSERT_TRUE(RunTo(0.15f * kLength + 0.6f));
    // Two frames after the gate the jump is still under way: the car is already gone, but the boat
    // is not yet current.
    world.Step(2);
    EXPECT_FALSE(spawner()->IsCar()) << "already on the way to the water";
    TakeAt(0.15f, TransportType::Water);
    EXPECT_FALSE(spawner()->IsCar());
}

TEST_F(Vehicles, ABoatHandedOverOnTheBoatStaysOnTheWater) {
    Load(GateTo("Boat", 0.05f, R"(, "side": "right")") + "," + RoadAt(0.3f));
    StartRace();
    GiveBills(5);
    TakeAt(0.05f, TransportType::Water);
    const Transport& boat = RunnerConfig::Shared().transports.Get(TransportType::Water);
    // The entry point given here is far from the boat, at x = 50. The boat floats near 9.5, so a
    // jump would show at once.
    spawner()->SetTransport(boat, {Vector3(50.0f, 0.0f, 50.0f), Quat::identity});
    world.Step();
    EXPECT_TRUE(Current(TransportType::Water));
    EXPECT_LT(root()->position().x, 20.0f) << "no jump to the other entry point";
}

TEST_F(Vehicles, TheBoatTakesTheHeadingOfItsWaterEntryPoint) {
    Load(GateTo("Boat", 0.05f, R"(, "side": "right", "boatHeading": -20)") + "," + RoadAt(0.3f));
    StartRace();
    GiveBills(5);
    TakeAt(0.05f, TransportType::Water);
    // Compared as a difference of angles, because Euler angles may report -20 as 340.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, root()->eulerAngles().y), -20.0f, 0.05f);
    Vector3 before = root()->position();
    world.StepSeconds(1.0);
    Vector3 step = root()->position() - before;
    // Heading is measured from +Z towards +X, hence x before z. A negative heading steers a boat
    // on the right back towards the track.
    EXPECT_NEAR(std::atan2(step.x, step.z) * Mathf::Rad2Deg, -20.0f, 0.5f);
}

TEST_F(Vehicles, ADrownedPlayerIgnoresGatesRoadsAndRemovals) {
    Load(GateTo("Boat", 0.05f, R"(, "side": "right")") + "," + RoadAt(0.3f));
    StartRace();
    GiveBills(1);
    TakeAt(0.05f, TransportType::Water);
    ASSERT_TRUE(world.StepUntil([&] { return spawner()->isDrowned(); }, 600));
    // A drowned runner must ignore all three calls. The empty entry point would move the runner if
    // it were used.
    spawner()->SetTransport(RunnerConfig::Shared().transports.Get(TransportType::Ground), {});
    spawner()->RemoveTransport();
    spawner()->RemoveTransportOnRoad();
    world.StepSeconds(0.5);
    EXPECT_FALSE(spawner()->currentTransport->gameObject()->activeSelf()) << "no vehicle is made current";
    EXPECT_EQ(spawner()->drownings(), 1);
    // Now 1.1 s after the drowning, long enough for one full sinking. A restarted one would not
    // have reached the depth yet.
    world.StepSeconds(0.6);
    EXPECT_TRUE(ReviveMenuOpen());
    EXPECT_NEAR(root()->position().y, VehicleSpawner::kSinkDepth, 0.01f) << "one slide";
}

TEST_F(Vehicles, AFlyerWithTwentyBillsClimbsToItsHeightGlidesDownAndLands) {
    Load(GateTo("Flyer") + "," + RoadAt(0.95f));
    StartRace();
    GiveBills(20);
    TakeAt(0.05f, TransportType::Fly);
    // The cast is valid only while the flyer is current, which the call above has waited for.
    auto* flyer = static_cast<FlyerScript*>(spawner()->currentTransport.get());
    EXPECT_NEAR(flyer->declinePerSecond, 1.1f, 1e-4f) << "10 x 1.1 / (20 bills / 2 a second)";
    // The climb: as much up as forward, until within 0.5 of the height, then exactly at it.
    Vector3 start = root()->position();
    world.Step(6);
    Vector3 climb = root()->position() - start;
    EXPECT_NEAR(climb.y, climb.z, 1e-3f);
    // Also stops if the flight ends early; the next check then fails on the height instead of
    // waiting out the frames.
    ASSERT_TRUE(world.StepUntil([&] { return !flyer->isInAir || root()->position().y == 10.0f; }, 120));
    EXPECT_FLOAT_EQ(root()->position().y, 10.0f);
    // The glide: 1.1 units down a second at 20 forward.
    world.Step(2);
    Vector3 a = root()->position();
    world.StepSeconds(2.0);
    Vector3 b = root()->position();
    EXPECT_NEAR(a.y - b.y, 2.2f, 0.02f);
    EXPECT_NEAR(b.z - a.z, 40.0f, 0.05f);
    // From 10 units at 1.1 a second the glide takes about 9.1 s, while 20 bills last 10 s. The
    // factor 1.1 thus brings the flyer down before the cash is gone, and some 180 units on, well
    // short of the road at 380.
    ASSERT_TRUE(world.StepUntil([&] { return root()->position().y == 0.0f; }, 600));
    EXPECT_FALSE(flyer->isInAir);
    EXPECT_FALSE(flyer->activateMouse);
    world.StepSeconds(0.3);
    EXPECT_EQ(root()->position().y, 0.0f) << "it runs straight on at the ground";
    EXPECT_TRUE(Current(TransportType::Fly));
}

TEST_F(Vehicles, AFlyerWithNoBillsStaysFiniteAndComesDownAsTheCashIsGone) {
    Load(GateTo("Flyer") + "," + RoadAt(0.95f));
    StartRace();
    TakeAt(0.05f, TransportType::Fly);
    auto* flyer = static_cast<FlyerScript*>(spawner()->currentTransport.get());
    // An empty pile would divide by zero, so one bill is assumed: 10 x 1.1 / (1 / 2) = 22.
    EXPECT_NEAR(flyer->declinePerSecond, 22.0f, 1e-3f) << "planned for one bill";
    for (int i = 0; i < 120; ++i) {
        world.Step();
        Vector3 p = root()->position();
        // Checked in each frame, as a single bad value would spread through later positions.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << i;
    }
    EXPECT_TRUE(spawner()->isDrowned());
    EXPECT_EQ(spawner()->drownings(), 1);
}

TEST_F(Vehicles, LeavingTheFlyerFarFromItsGateResumesTheRunWhereItCameDown) {
    Load(GateTo("Flyer") + "," + RoadAt(0.5f));
    StartRace();
    // Forty bills last 20 s, more than the 9 s that the 180 units to the road take, so the road
    // ends the flight.
    GiveBills(40);
    TakeAt(0.05f, TransportType::Fly);
    ASSERT_TRUE(world.StepUntil([&] { return Current(TransportType::Track); }, 60 * 15));
    EXPECT_NEAR(Percent(), 0.5, 0.01) << "at the road band, not back at the gate";
    EXPECT_NEAR(root()->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(root()->position().x, 0.0f, 1e-3f) << "held on the centre line";
    world.StepSeconds(1.0);
    // Back at the gate, the runner would have been handed a second flyer.
    EXPECT_EQ(spawner()->takenTransports(), (std::vector<std::string>{"Flyer"}));
    EXPECT_GT(Percent(), 0.52);
}

}  // namespace
}  // namespace runner_test
