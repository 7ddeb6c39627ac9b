/*
 * A menu with UIMenu's behaviour unchanged, giving GUIManager::Close a type to name.
 */
#pragma once
#include "game/menus/UIMenu.h"

namespace game {

class StartGameMenu : public Menus::UIMenu {};

}  // namespace game
