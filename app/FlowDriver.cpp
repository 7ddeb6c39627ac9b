#include "app/FlowDriver.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/flow/EndGameLoseMenu.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/flow/NextLevelPanel.h"
#include "game/flow/ReviveMenu.h"
#include "game/flow/TapToStartButton.h"
#include "game/foundation/EventManager.h"
#include "game/menus/GUIManager.h"

namespace app {

using engine::Observable;

namespace {
template <class T>
T* Find() {
    return engine::Engine::Current().world().FindObjectOfType<T>();
}
}  // namespace

void FlowDriver::Start() {
    int level = game::LevelManager::Instance()->PlayingLevelIndex();
    std::string name = game::Level::Instance() ? game::Level::Instance()->levelName : "no level";
    engine::Debug::Log("Level " + std::to_string(level + 1) + " is ready: " + name);
    game::EventManager::OnStartGame.Subscribe(game::Action<>::Tied(this, [this] {
        engine::Debug::Log("The race starts");
        if (options.endAfter >= 0.0f)
            end_ = Observable::Timer(options.endAfter).TakeUntilDestroy(this).Subscribe([this] {
                End(options.endWin);
            });
    }));
    game::EventManager::OnEndGame.Subscribe(
        game::Action<game::EndGameStatus>::Tied(this, [this](game::EndGameStatus s) {
            engine::Debug::Log(std::string("The level ends: ") + (s.win ? "won" : "lost"));
            if (!options.autoplay) return;
            next_ = Observable::Timer(1.0f).TakeUntilDestroy(this).Subscribe([win = s.win] {
                if (win) {
                    if (auto* panel = Find<game::NextLevelPanel>()) panel->ContinueClick();
                } else if (auto* lose = Find<game::EndGameLoseMenu>()) {
                    lose->NextClick();
                }
            });
        }));
    if (options.autoplay)
        tap_ = Observable::Timer(0.5f).TakeUntilDestroy(this).Subscribe([] {
            if (auto* button = Find<game::TapToStartButton>()) button->OnClick();
        });
}

void FlowDriver::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::W)) End(true);
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) End(false);
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) game::Menus::GUIManager::Open<game::ReviveMenu>();
}

void FlowDriver::End(bool win) {
    game::LevelManager::Instance()->EndLevel({0, win});
}

engine::Connection InstallFlowDriver(const FlowOptions& options) {
    return engine::SceneManager::AddLoadedListener([options](const engine::Scene&) {
        engine::GameObject::Create("FlowDriver")->AddComponent<FlowDriver>()->options = options;
    });
}

}  // namespace app
