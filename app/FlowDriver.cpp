#include "app/FlowDriver.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ReviveMenu.h"
#include "game/foundation/EventManager.h"
#include "game/menus/GUIManager.h"
#include "game/pilot/Pilot.h"
#include "game/report/RunReport.h"

namespace app {

using engine::Observable;

void FlowDriver::Start() {
    int level = game::LevelManager::Instance()->PlayingLevelIndex();
    std::string name = game::Level::Instance() ? game::Level::Instance()->levelName : "no level";
    engine::Debug::Log("Level " + std::to_string(level + 1) + " is ready: " + name);
    if (options.levelReady) options.levelReady(level);
    game::EventManager::OnStartGame.Subscribe(game::Action<>::Tied(this, [this] {
        engine::Debug::Log("The race starts");
        if (options.endAfter >= 0.0f)
            end_ = Observable::Timer(options.endAfter).TakeUntilDestroy(this).Subscribe([this] {
                End(options.endWin);
            });
    }));
    game::EventManager::OnEndGame.Subscribe(
        game::Action<game::EndGameStatus>::Tied(this, [](game::EndGameStatus s) {
            engine::Debug::Log(std::string("The level ends: ") + (s.win ? "won" : "lost"));
        }));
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
        auto* driver = engine::GameObject::Create("FlowDriver");
        driver->AddComponent<FlowDriver>()->options = options;
        if (options.autoplay)
            driver->AddComponent<game::Pilot>()->policy = game::PilotPolicy::Make(options.pilot);
        if (!options.report.empty() || options.reportLine) {
            auto* report = driver->AddComponent<game::RunReport>();
            report->file = options.report;
            report->seed = options.seed;
            report->written = options.reportLine;
        }
    });
}

}  // namespace app
