/*
 * Checks how the camera follows its target and how its speed recovers after a change of transport,
 * then a few rules of the race itself. The bare rig tests the follow step without a race, while
 * the other tests load a race scene and drive the runner, spawner and player in simulated time.
 * Settings that shape the camera's return are written before the scene is loaded. Waits are chosen
 * to end between two timed steps, so a small error in frame time does not change the result.
 */
#include "engine/core/World.h"
#include "game/hud/ProgressBar.h"
#include "game/menus/GameplayMenu.h"
#include "game/runner/CameraController.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

// A camera with a controller and two anchors, nothing else.
struct CameraRig : ::testing::Test {
    testing_support::TestWorld world;
    CameraController* controller = nullptr;
    Transform* anchor = nullptr;
    void SetUp() override {
        world.LoadScene([this] {
            auto* cam = GameObject::Create("Camera");
            controller = cam->AddComponent<CameraController>();
            anchor = GameObject::Create("Anchor")->transform();
            anchor->SetPositionAndRotation({10.0f, 0.0f, 0.0f}, Quat::Euler(0.0f, 90.0f, 0.0f));
            controller->target = anchor;
            controller->freezeTarget = anchor;
        });
        world.Step();
    }
};

TEST_F(CameraRig, TheCameraClosesItsSpeedsShareOfTheGapEveryFrame) {
    // The gap is 10 units, so a speed of 0.035 moves the camera 0.35 in one frame. A speed of 1.5
    // is held to 1: the camera lands on the target and does not overshoot to 15.
    const std::pair<float, float> cases[] = {{1.0f, 10.0f}, {0.0f, 0.0f}, {0.035f, 0.35f}, {1.5f, 10.0f}};
    for (auto [speed, x] : cases) {
        // Each case starts again from the origin; otherwise the gap would be whatever the previous
        // case left.
        controller->transform()->SetPositionAndRotation(Vector3(0.0f), Quat::identity);
        controller->speed = speed;
        world.Step();
        EXPECT_NEAR(controller->transform()->position().x, x, 1e-4f) << "speed " << speed;
    }
    controller->target.reset();
    controller->transform()->SetPosition(Vector3(0.0f));
    world.Step();
    EXPECT_EQ(controller->transform()->position(), Vector3(0.0f)) << "no target, no move";
}

struct CameraReturn : RaceScene {
    void SetUp() override {
        // The speed climbs by 0.01 each 0.1 s until it reaches 0.14. The tests below count their
        // steps from these three values.
        config.settings.cameraSpeed = 0.14f;
        config.settings.boostSpeedCamera = 0.01f;
        config.settings.intervalForCameraReturn = 0.1f;
    }
    CameraController* camera() { return CameraController::Instance(); }
};

// The boat and the flyer start the return while the runner is still inactive.
TEST_F(CameraReturn, TheReturnStartedOnTheInactiveRunnerStiffensBackToItsSpeed) {
    Load("");
    spawner()->SetTransport(RunnerConfig::Shared().transports.Get(TransportType::Ground), {});
    world.Step();
    ASSERT_FALSE(runner()->gameObject()->activeSelf());
    // Called while the runner is inactive, so the return has to wait and go on once the transport
    // is removed.
    runner()->ChangeTypeTransport(false);
    EXPECT_FLOAT_EQ(camera()->Speed(), SplineVehicle::kSlowCameraSpeed);
    spawner()->RemoveTransport();
    world.StepSeconds(0.55);
    // From the slow speed of 0.035, five steps give 0.085. The remaining 0.055 takes six more, the
    // last one cut short at 0.14, which fits in the next second.
    EXPECT_NEAR(camera()->Speed(), 0.085f, 1e-4f) << "five steps of 0.01";
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(camera()->Speed(), 0.14f);
}

TEST_F(CameraReturn, TheReturnEndsWhenTheRunnerIsSwitchedOffAgain) {
    Load("");
    runner()->ChangeTypeTransport(false);
    world.StepSeconds(0.25);
    spawner()->SetTransport(RunnerConfig::Shared().transports.Get(TransportType::Ground), {});
    // Two steps fit into 0.25 s, so the speed is still on its way up. It must stay there for the
    // next second, and the last check shows that the return had not simply finished.
    float speed = camera()->Speed();
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(camera()->Speed(), speed);
    EXPECT_LT(speed, 0.14f);
}

TEST_F(CameraReturn, WithoutAStepTheCameraGetsItsSpeedAtOnce) {
    // Steps of zero would never reach the target speed, so this case has to skip the gradual
    // return.
    config.settings.boostSpeedCamera = 0.0f;
    Load("");
    runner()->ChangeTypeTransport(false);
    EXPECT_FLOAT_EQ(camera()->Speed(), 0.14f);
}

TEST_F(RaceScene, BeforeTheStartTheRunnerIsHeldAtItsStartAndAfterItRuns) {
    Load("");
    world.StepSeconds(1.0);
    EXPECT_FALSE(player()->Follower()->follow);
    EXPECT_LT(root()->position().z, 1.0f);
    StartRace();
    world.StepSeconds(1.0);
    EXPECT_NEAR(root()->position().z, 12.0f + 0.4f, 0.5f) << "the track transport's speed";
}

TEST_F(RaceScene, TheProgressBarFollowsThePlayer) {
    Load("");
    Menus::GUIManager::Open<GameplayMenu>();
    StartRace();
    ASSERT_TRUE(RunTo(100.0f));
    // One more step lets the bar catch up with the position the runner has just reached.
    world.Step();
    auto* bar = world.world().FindObjectOfType<ProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->fillImage->fillAmount(), root()->position().z / kLength, 0.01f);
}

TEST_F(RaceScene, EndGameEndsTheLevelHalfASecondLaterEvenWithThePlayerSwitchedOff) {
    Load("");
    player()->EndGame(true);
    // The player is switched off right after asking for the end, so the half second must be
    // counted by something that does not stop with it.
    player()->gameObject()->SetActive(false);
    world.StepSeconds(0.45);
    EXPECT_TRUE(ends.empty());
    world.StepSeconds(0.1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].win);
    EXPECT_EQ(ends[0].addedCoins, 50);  // no bills; the first place's bonus
}

TEST_F(RaceScene, AnEndAskedForJustBeforeAReloadDoesNotEndTheNextRun) {
    Load("");
    player()->EndGame(false);
    world.StepSeconds(0.2);
    SceneManager::LoadScene(0);
    world.Step();
    // The subscription is tied to the reloaded scene's player, so an end carried over from the old
    // run would be recorded. The wait of 1 s goes well past the 0.3 s that were left of the delay.
    EventManager::OnEndGame.Subscribe(
        Action<EndGameStatus>::Tied(player(), [this](EndGameStatus s) { ends.push_back(s); }));
    world.StepSeconds(1.0);
    EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace runner_test
