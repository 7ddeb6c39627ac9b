/*
 * Extends UIMenu with a reference to the countdown that ReviveTimer runs.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/menus/ReviveTimer.h"
#include "game/menus/UIMenu.h"

namespace game {

class ReviveMenu : public Menus::UIMenu {
public:
    Ref<ReviveTimer> reviveTimer;
};

}  // namespace game
