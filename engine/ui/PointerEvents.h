#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// One pointer (a finger or the mouse) as the UI sees it, in screen pixels (origin bottom-left).
struct PointerEventData {
    static constexpr int kMouseId = Input::kMousePointerId;

    int pointerId = kMouseId;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};          // since the last event of this pointer
    Vector2 pressPosition{0.0f};  // where it went down
    bool dragging = false;
    Ref<GameObject> pointerPress;  // the object that took the press (its down or click handler)
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    Ref<GameObject> hit;           // the topmost raycast target under the pointer at the event
};

// Handler interfaces a component implements to take pointer events. Events go to the first
// object, from the topmost raycast target under the pointer up through its parents, that has an
// active and enabled component implementing the interface; every such component of that object
// gets it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

// To the object that took the press, wherever the pointer is when it lifts.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// When the pointer goes down and comes up on the same click handler.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

// Once the pointer has moved past the drag threshold since it went down.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

// Every move of a dragging pointer, the first in the frame the drag begins.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
