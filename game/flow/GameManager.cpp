/*
 * Listens for the end of a run and stores its status before opening a menu, so Status() already
 * holds the new result when the menu opens.
 */
#include "game/flow/GameManager.h"

#include "game/menus/GUIManager.h"
#include "game/menus/GameMenus.h"

namespace game {

void GameManager::Start() {
    EventManager::OnEndGame.Subscribe({this, &GameManager::OnEndGame});
}

void GameManager::OnDestroy() {
    EventManager::Reset();
}

void GameManager::OnEndGame(EndGameStatus status) {
    status_ = status;
    if (status.win)
        Menus::GUIManager::Open<EndGameWinMenu>(false);
    else
        Menus::GUIManager::Open<EndGameLoseMenu>(false);
}

}  // namespace game
