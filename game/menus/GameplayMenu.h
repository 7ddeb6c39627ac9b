/*
 * Gives UIMenu a distinct class, so GUIManager can look it up by type.
 */
#pragma once
#include "game/menus/UIMenu.h"

namespace game {

class GameplayMenu : public Menus::UIMenu {};

}  // namespace game
