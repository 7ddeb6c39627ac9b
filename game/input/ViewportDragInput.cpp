/*
 * Scales each drag by the current screen size and forwards it, skipping the work without
 * subscribers.
 */
#include "game/input/ViewportDragInput.h"

#include "engine/core/Input.h"

namespace game {

void ViewportDragInput::OnDrag(PointerEventData& e) {
    if (OnDragPointer.Count() == 0) return;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    OnDragPointer.Invoke(e.delta / screen, e.position / screen);
}

}  // namespace game
