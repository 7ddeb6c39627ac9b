// The player's arrival at the finish in the game's own scene.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/spline/SplineFollower.h"
#include "game/cash/StackCash.h"
#include "game/flow/GameManager.h"
#include "game/menus/TapToStartButton.h"
#include "game/race/Finish.h"
#include "game/race/FinishPlayer.h"
#include "game/runner/PlayerController.h"
#include "game/runner/VehicleSpawner.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// Fixture that builds the scene, clicks the start button and lets half a second pass before the
// test body begins. Every end of the level is kept with the frame it came in, so a test can
// measure how long after the arrival it was raised.
struct FinishFlow : ::testing::Test {
    testing_support::TestWorld world;
    std::vector<std::pair<int, EndGameStatus>> ends;

    void SetUp() override {
        auto content = GameContent::Load();
        SceneManager::Register(0, "Game", [content] { GameScene::Build(content); });
        SceneManager::LoadScene(0);
        world.Step();
        // Comes after the step that builds the scene, because the handler is tied to that scene's
        // game manager.
        EventManager::OnEndGame.Subscribe(Action<EndGameStatus>::Tied(
            GameManager::Instance(), [this](EndGameStatus s) { ends.emplace_back(Time::frameCount(), s); }));
        world.engine().world().FindObjectOfType<TapToStartButton>()->OnClick();
        world.StepSeconds(0.5);
    }
    // The event outlives the test while the handler writes into this fixture, so the handlers are
    // dropped here.
    void TearDown() override { EventManager::Reset(); }
    GameObject* player() { return PlayerController::Instance()->gameObject(); }
};

}  // namespace

TEST_F(FinishFlow, ThePlayersArrivalStopsItsRaceLinesItUpAndWinsFourAndAHalfSecondsLater) {
    // Just before the finish line of the start level (at 0.97).
    PlayerController::Instance()->Follower()->SetPercent(0.955);
    auto* finish = player()->GetComponent<FinishPlayer>();
    ASSERT_TRUE(Finish::Instance()->caption);
    EXPECT_TRUE(Finish::Instance()->caption->activeSelf());
    // 600 frames are ten seconds at 60 frames a second, a limit that makes a missed finish fail
    // instead of looping on.
    ASSERT_TRUE(world.StepUntil([&] { return finish->isFinished(); }, 600));
    int arrival = Time::frameCount();
    EXPECT_FALSE(player()->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(player()->GetComponent<StackCash>()->enabled());
    EXPECT_FALSE(player()->GetComponent<VehicleSpawner>()->enabled());
    EXPECT_EQ(Finish::Instance()->numberOnFinish, 1);
    EXPECT_TRUE(Finish::Instance()->confetti.at(0)->activeSelf());
    EXPECT_FALSE(Finish::Instance()->caption->activeSelf()) << "the caption would cover the dancers";

    // A second touch of the line changes nothing.
    auto* bag =
        Finish::Instance()->transform()->Find("Bag")->gameObject()->GetComponent<engine::BoxCollider>();
    // The hook is called by hand, since the player's own collider is already off at this point.
    finish->OnTriggerEnter(*bag);
    EXPECT_EQ(Finish::Instance()->numberOnFinish, 1);

    // By 2.1 seconds after the arrival the player must stand on the first finish point, well
    // before the level ends.
    world.StepSeconds(2.1);
    EXPECT_LT(
        Vec3::Distance(player()->transform()->position(), Finish::Instance()->FinishPoints[0]->position()),
        1e-3f);
    ASSERT_TRUE(world.StepUntil([&] { return !ends.empty(); }, 300));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].second.win);
    // The bills carried and the first place's bonus.
    EXPECT_EQ(ends[0].second.addedCoins, player()->GetComponent<StackCash>()->AmountMoney() + 50);
    // The delay is counted in frames: 4.5 seconds are 270 frames, and the tolerance of one and a
    // half lets 269 to 271 pass.
    EXPECT_NEAR((ends[0].first - arrival) / 60.0, 4.5, 1.5 / 60.0);
}
