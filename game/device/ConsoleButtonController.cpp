/*
 * Activates the console's object, then enables the component, but only with DebugMode set;
 * otherwise it leaves both as they are.
 */
#include "game/device/ConsoleButtonController.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"

namespace game {

void ConsoleButtonController::Start() {
    auto* manager = GameManager::Instance();
    if (!manager || !manager->dataInstaller || !manager->dataInstaller->DebugMode || !_console) return;
    _console->gameObject()->SetActive(true);
    _console->SetEnabled(true);
}

}  // namespace game
