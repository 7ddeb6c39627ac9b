/*
 * Turns presses, drags and lifts into touch queue events for one finger, remembering where it is
 * so that a lift lands at its last point.
 */
#include "game/pilot/PilotHand.h"

#include "engine/core/Input.h"
#include "engine/platform/TouchQueue.h"

namespace game {

void PilotHand::Press(Vector2 at) {
    if (down_) Release();
    at_ = at;
    down_ = true;
    engine::TouchQueue::Down(kFinger, at_);
}

void PilotHand::Release() {
    if (!down_) return;
    down_ = false;
    engine::TouchQueue::Up(kFinger, at_);
}

void PilotHand::Drag(float pixels) {
    const float width = static_cast<float>(Screen::width());
    if (!down_) {
        Press({width * 0.5f, static_cast<float>(Screen::height()) * kDragHeight});
        return;
    }
    float next = at_.x + pixels;
    // With a width of 1080, a drag from 1050 to 1060 passes 1056 and lifts; the next call presses
    // mid-screen.
    if (next < kEdge || next > width - kEdge) {
        Release();
        return;
    }
    if (pixels == 0.0f) return;
    at_.x = next;
    engine::TouchQueue::Move(kFinger, at_);
}

}  // namespace game
