#pragma once
#include "engine/core/SceneManager.h"
#include "game/menus/UIMenu.h"

namespace game {

class EndGameLoseMenu : public Menus::UIMenu {
public:
    // Bound to the lose screen's button: a new run of the same level.
    void NextClick() { SceneManager::LoadScene(0); }
};

}  // namespace game
