/*
 * Puts a driver object into a scene as it loads and lets it follow the race through the game's
 * start and end events. The load listener also decides when the run is over, from a count of ended
 * levels that it shares with the drivers, since a new driver is made per scene.
 */
#include "app/FlowDriver.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/EventManager.h"
#include "game/menus/GUIManager.h"
#include "game/menus/ReviveMenu.h"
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
        // The time runs from the start event, not from the scene load: 5 ends the level five
        // seconds into the race, 0 still sets the timer, and a negative value sets none.
        if (options.endAfter >= 0.0f)
            end_ = Observable::Timer(options.endAfter).TakeUntilDestroy(this).Subscribe([this] {
                End(options.endWin);
            });
    }));
    game::EventManager::OnEndGame.Subscribe(
        game::Action<game::EndGameStatus>::Tied(this, [this](game::EndGameStatus s) {
            engine::Debug::Log(std::string("The level ends: ") + (s.win ? "won" : "lost"));
            if (endedLevels) ++*endedLevels;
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
    // With levels at 2, and one level ended per scene, the first load finds 0, the next 1 and the
    // third 2, which quits before a driver is made.
    auto ended = std::make_shared<int>(0);
    // The options are captured by value, so changes the caller makes after installing do not reach
    // the drivers.
    return engine::SceneManager::AddLoadedListener([options, ended](const engine::Scene&) {
        if (options.levels >= 1 && *ended >= options.levels) {
            engine::Engine::Current().Quit();
            return;
        }
        auto* driver = engine::GameObject::Create("FlowDriver");
        auto* flow = driver->AddComponent<FlowDriver>();
        // Start reads these two fields, so they are filled in as soon as the component exists.
        flow->options = options;
        flow->endedLevels = ended;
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
