#pragma once
// Scene 0 on a headless engine with a straight test track and the player on it, for the runner's
// tests: the items and the runner's configuration are the test's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/cash/CashArt.h"
#include "game/cash/StackCash.h"
#include "game/config/RunnerConfig.h"
#include "game/content/LevelFile.h"
#include "game/flow/Level.h"
#include "game/foundation/EventManager.h"
#include "game/menus/GUIManager.h"
#include "game/menus/ReviveMenu.h"
#include "game/runner/PlayerController.h"
#include "game/runner/SplineVehicle.h"
#include "game/runner/VehicleSpawner.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelBuilder.h"
#include "game/scene/LevelItems.h"
#include "tests/support/TestWorld.h"

namespace runner_test {

using namespace game;

// A straight track of `kLength` units along +Z.
inline constexpr float kLength = 400.0f;

inline LevelData StraightLevel(const std::string& items) {
    RegisterLevelItems();
    std::string text =
        R"({"name": "Test", "track": {"points": [[0,0,0],[0,0,200],[0,0,400]]}, "items": [)" + items + "]}";
    auto result = LevelFile::Parse(text, "test.json");
    EXPECT_TRUE(result) << result.error->message();
    return result ? *result.level : LevelBuilder::FallbackLevel();
}

struct RaceScene : ::testing::Test {
    testing_support::TestWorld world;
    RunnerConfig config;
    std::vector<EndGameStatus> ends;

    // Builds scene 0 on the straight track with these items (JSON objects, comma separated).
    void Load(const std::string& items) {
        RunnerConfig::Set(config);
        auto level = std::make_shared<LevelData>(StraightLevel(items));
        auto content = std::make_shared<GameContent>();
        content->startLevel = LevelBuilder::MakePrefab(level);
        content->levels = {content->startLevel};
        SceneManager::Register(0, "Game", [content] { GameScene::Build(content); });
        SceneManager::LoadScene(0);
        world.Step();
        EventManager::OnEndGame.Subscribe(
            Action<EndGameStatus>::Tied(player(), [this](EndGameStatus s) { ends.push_back(s); }));
    }
    void StartRace() {
        EventManager::OnStartGame.Invoke();
        world.Step();
    }
    // Sets a transport's values from JSON, as content/config/transports.json would.
    void SetTransport(const std::string& name, const std::string& json) {
        config.transports.Apply(nlohmann::json::parse("{\"" + name + "\": " + json + "}"), "test");
    }

    PlayerController* player() { return PlayerController::Instance(); }
    VehicleSpawner* spawner() { return player()->gameObject()->GetComponent<VehicleSpawner>(); }
    StackCash* stack() { return player()->gameObject()->GetComponent<StackCash>(); }
    engine::Animator* animator() {
        return player()->gameObject()->GetComponentInChildren<engine::Animator>();
    }
    SplineVehicle* runner() { return spawner()->vehicles[0]->gameObject()->GetComponent<SplineVehicle>(); }
    Transform* root() { return player()->transform(); }
    bool Current(TransportType type) {
        return spawner()->currentTransport.get() == spawner()->vehicles[static_cast<size_t>(type)].get();
    }
    bool ReviveMenuOpen() {
        auto* menu = Menus::GUIManager::GetUI<ReviveMenu>();
        return menu && menu->gameObject()->activeInHierarchy();
    }
    // Lays `count` bills on the player's pile, as arriving bills do.
    void GiveBills(int count) {
        for (int i = 0; i < count; ++i)
            stack()->AddMoney(Object::Instantiate(CashArt::BillPrefab(), nullptr)->transform());
    }
    // Steps until the player has run `distance` units along the track, or `maxSeconds` passed.
    bool RunTo(float distance, double maxSeconds = 30.0) {
        return world.StepUntil([&] { return root()->position().z >= distance; },
                               static_cast<int>(maxSeconds * 60.0));
    }

    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EventManager::Reset();
        RunnerConfig::Reload();
    }
};

}  // namespace runner_test
