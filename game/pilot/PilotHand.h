#pragma once
#include "engine/core/Math.h"
#include "game/foundation/Game.h"

namespace game {

// The pilot's finger: every press, drag and lift goes through the touch queue, so the game takes
// it the way it takes a hand's. At most one touch event a frame. A drag that would leave the screen
// lifts the finger and presses it again in the middle, as a thumb would.
class PilotHand {
public:
    static constexpr int kFinger = 0;
    static constexpr float kEdge = 24.0f;       // pixels kept from the screen's sides
    static constexpr float kDragHeight = 0.3f;  // of the screen's height, clear of the buttons

    bool down() const { return down_; }

    // Moves the finger `pixels` sideways (pressing first when it is up).
    void Drag(float pixels);
    // Presses at a screen point; the next Release lifts it there.
    void Press(Vector2 at);
    void Release();

private:
    bool down_ = false;
    Vector2 at_{0.0f};
};

}  // namespace game
