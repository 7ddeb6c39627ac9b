/*
 * Checks how touches become the runner's sideways offset on an empty straight track. Each test
 * sends touch events through the world, steps it so that the steering reads them, and compares the
 * follower's offset with the pixels dragged.
 */
#include "game/config/GameSettings.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

struct Steering : RaceScene {
    void SetUp() override {
        // Border and sensitivity are set before Load, which publishes the config to the scene.
        config.settings.borderX = 5.0f;  // the runner's own default border
        config.settings.sensitivity = 1.0f;
        Load("");
        StartRace();
    }
    float Offset() { return player()->Follower()->motionOffset().x; }
};

TEST_F(Steering, DragsMoveTheRunnerAHundredthOfAUnitPerPixelClampedAtTheBorder) {
    struct Step {
        float toX;
        float offset;
    };
    // From a press at x = 100: +300 px, +400 more (clamped), then 100 back from the clamp.
    const Step steps[] = {{400.0f, 3.0f}, {800.0f, 5.0f}, {700.0f, 4.0f}};
    world.TouchDown(0, {100.0f, 400.0f});
    world.Step();
    // Drags add to the clamped offset: going back from 800 to 700 gives 5 - 1 = 4, while measuring
    // from the press at 100 would give 6 and stay at 5.
    for (const Step& s : steps) {
        world.TouchMove(0, {s.toX, 400.0f});
        world.Step();
        EXPECT_NEAR(Offset(), s.offset, 1e-4f) << "dragged to " << s.toX;
    }
    world.TouchUp(0, {700.0f, 400.0f});
    world.Step(10);
    EXPECT_NEAR(Offset(), 4.0f, 1e-4f) << "the offset stays where the finger left it";
}

TEST_F(Steering, ThePlayersOwnSensitivityScalesTheDrag) {
    GameSettings::SetSensitivity(0.5f);
    world.TouchDown(0, {100.0f, 400.0f});
    world.Step();
    world.TouchMove(0, {400.0f, 400.0f});
    world.Step();
    // The setting is static and not part of the fixture's config, so the test puts it back itself.
    // The drag gave 300 px x 0.01 x 0.5 = 1.5.
    GameSettings::SetSensitivity(1.0f);
    EXPECT_NEAR(Offset(), 1.5f, 1e-4f);
}

TEST_F(Steering, ASecondFingerDoesNotSteer) {
    world.TouchDown(0, {200.0f, 400.0f});
    world.Step();
    world.TouchDown(1, {300.0f, 400.0f});
    world.Step();
    world.TouchMove(1, {600.0f, 400.0f});
    world.Step();
    EXPECT_NEAR(Offset(), 0.0f, 1e-4f);
}

TEST_F(Steering, AFingerHandedOverStartsFromWhereItIs) {
    world.TouchDown(0, {100.0f, 400.0f});
    world.TouchDown(1, {500.0f, 400.0f});
    world.Step();
    world.TouchMove(0, {200.0f, 400.0f});
    world.Step();
    EXPECT_NEAR(Offset(), 1.0f, 1e-4f);
    world.TouchUp(0, {200.0f, 400.0f});
    // The second finger rests at 500. Measured from the first finger's 200 it would add 3 units;
    // instead 500 becomes the new start, and the next 100 px add 1.
    world.Step(2);
    EXPECT_NEAR(Offset(), 1.0f, 1e-4f) << "no jump to the second finger";
    world.TouchMove(1, {600.0f, 400.0f});
    world.Step();
    EXPECT_NEAR(Offset(), 2.0f, 1e-4f);
}

TEST_F(Steering, NothingIsWrittenWhileSteeringIsStopped) {
    // Without the stop this 300 px drag would give an offset of 3.
    runner()->isStopMove = true;
    world.TouchDown(0, {100.0f, 400.0f});
    world.Step();
    world.TouchMove(0, {400.0f, 400.0f});
    world.Step();
    EXPECT_NEAR(Offset(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace runner_test
