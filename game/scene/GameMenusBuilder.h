#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"
#include "game/hud/ProgressBar.h"
#include "game/menus/GameMenus.h"

namespace game {

// What the menus builder made that the rest of the scene (and its tests) wire to.
struct GameMenus {
    Transform* canvas = nullptr;
    Joystick* joystick = nullptr;  // on the pad, tagged "Joystick", with its ring and knob below
    Image* tapToStart = nullptr;   // the whole-screen start button
    struct Improvement {
        Button* button = nullptr;
        TextLabel* level = nullptr;  // the improvement's level
        TextLabel* price = nullptr;  // of the next level
    };
    std::array<Improvement, 2> improvements{};  // improvement 0, then 1
    GameplayMenu* gameplay = nullptr;
    ProgressBar* progress = nullptr;
    TextLabel* levelCaption = nullptr;        // the gameplay menu's
    TextLabel* livePlace = nullptr;           // the place while the race runs
    std::array<TextLabel*, 2> finalPlaces{};  // on the win card, then the lose card
    ReviveMenu* revive = nullptr;
};

// Builds the canvas with the menus of a run under a GUIManager that has them pre-registered:
// the start menu (open), the gameplay menu, the win and lose menus and the revive menu; under
// them the on-screen joystick.
class GameMenusBuilder {
public:
    static GameMenus Build();
};

}  // namespace game
