// The pilot in the game's own scene: the taps it makes on the menus.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"
#include "game/pilot/Pilot.h"
#include "game/runner/PlayerController.h"
#include "game/runner/Reviver.h"
#include "game/runner/VehicleSpawner.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

using namespace game;

TEST(PilotInScene, ItTapsStartAndTakesTheReviveWhenThePlayerDrowns) {
    testing_support::TestWorld world;
    auto content = GameContent::Load();
    SceneManager::Register(0, "Game", [content] {
        GameScene::Build(content);
        GameObject::Create("Pilot")->AddComponent<Pilot>()->policy = PilotPolicy::Make("center");
    });
    // The step after the load comes before the subscriptions below, which are tied to the scene's
    // GameManager instance.
    SceneManager::LoadScene(0);
    world.Step();
    bool started = false, ended = false;
    EventManager::OnStartGame.Subscribe(Action<>::Tied(GameManager::Instance(), [&] { started = true; }));
    EventManager::OnEndGame.Subscribe(
        Action<EndGameStatus>::Tied(GameManager::Instance(), [&](EndGameStatus) { ended = true; }));
    ASSERT_TRUE(world.StepUntil([&] { return started; }, 120)) << "the pilot taps the start screen";

    // Two seconds of running before the player is drowned, so the revive happens in the middle of
    // a race and not on the start screen.
    world.StepSeconds(2.0);
    auto* spawner = PlayerController::Instance()->gameObject()->GetComponent<VehicleSpawner>();
    spawner->DrownPlayer();
    ASSERT_TRUE(world.StepUntil([] { return Reviver::Instance()->showing(); }, 120));
    // The game clock stands still while the revive offer shows, so the pilot has to make its tap
    // with time stopped.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(world.StepUntil([] { return Reviver::Instance()->revived(); }, 120))
        << "the pilot taps Revive";
    // Checked at the revive and again a second later, so an end of game that arrives late is
    // caught too.
    EXPECT_FALSE(ended);
    world.StepSeconds(1.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(spawner->isDrowned());
    EXPECT_FALSE(ended) << "the race goes on";
    // The events are static and the handlers above hold references to this test's locals, so the
    // handlers are dropped before the locals go.
    EventManager::Reset();
}
