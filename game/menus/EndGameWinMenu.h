/*
 * Adds a label reference and a count, 3 by default, to UIMenu.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/UIMenu.h"

namespace game {

class EndGameWinMenu : public Menus::UIMenu {
public:
    Ref<TextLabel> randomizeText;
    int textCount = 3;
};

}  // namespace game
