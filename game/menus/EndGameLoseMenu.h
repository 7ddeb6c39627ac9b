#pragma once
#include "game/menus/UIMenu.h"

namespace game {

// The lose card; its retry button is a ResetButton.
class EndGameLoseMenu : public Menus::UIMenu {};

}  // namespace game
