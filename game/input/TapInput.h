#pragma once
#include "game/foundation/PriorityEvent.h"
#include "game/foundation/Singleton.h"

namespace game {

// Tap callbacks from the pointer: OnTapDown on the frame it goes down, OnTapUp on the frame it
// lifts; a tap within one frame raises both, down first, so every down has its up.
class TapInput : public Singleton<TapInput> {
public:
    PriorityEvent<> OnTapDown;
    PriorityEvent<> OnTapUp;

    // Whether the pointer is held, as of this frame's Update.
    bool IsTapped() const { return isTapped; }

    void Update() override;

private:
    bool isTapped = false;
};

}  // namespace game
