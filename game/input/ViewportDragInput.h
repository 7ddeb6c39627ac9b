#pragma once
#include "engine/ui/PointerEvents.h"
#include "game/foundation/PriorityEvent.h"
#include "game/foundation/Singleton.h"

namespace game {

// Pointer drags over its UI element, in fractions of the screen: handlers take the delta and the
// position, each in pixels divided by the screen size.
class ViewportDragInput : public Singleton<ViewportDragInput>, public IDragHandler {
public:
    PriorityEvent<Vector2, Vector2> OnDragPointer;

    void OnDrag(PointerEventData& e) override;
};

}  // namespace game
