#pragma once
#include "engine/core/Component.h"
#include "game/foundation/Game.h"

namespace game {

// Builds the canvas with the menus of a run under a GUIManager that has them pre-registered:
// the start menu (open), the gameplay menu, the win and lose menus and the revive menu; under
// them the on-screen joystick, tagged "Joystick".
class GameMenusBuilder {
public:
    static Transform* Build();
};

}  // namespace game
