/*
 * Turns the frame's pointer state into callbacks, which run before the held flag is refreshed.
 */
#include "game/input/TapInput.h"

#include "engine/core/Input.h"

namespace game {

void TapInput::Update() {
    const PointerState& p = Input::pointer();
    if (p.pressed) OnTapDown.Invoke();
    if (p.released) OnTapUp.Invoke();
    isTapped = p.down;
}

}  // namespace game
