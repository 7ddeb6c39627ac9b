/*
 * Turns the frame's touches and mouse button 0 into pointer events on components. Process takes
 * each pointer through Press, Move and Release; pointers_ holds an entry just while its pointer is
 * down, so a missing entry means a new press. HitTestPresses answers for new presses ahead of
 * Process, and its results stand until Process clears them. WillRaycast repeats Process's
 * conditions without sending events, so a change to when Process presses or releases must be made
 * there too.
 */
#include "engine/ui/PointerRouter.h"

#include <vector>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// The first object from `from` upwards with an active, enabled component implementing H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return t->gameObject();
    return nullptr;
}

// Calls `fn` on every active, enabled H of `target`; components may be destroyed by a handler, and
// one that throws is logged and the others still hear the event.
template <class H, class Fn>
void Execute(GameObject* target, Fn fn) {
    if (!target) return;
    Ref<GameObject> alive(target);
    // Receivers are gathered before the first call, because a handler may change the component
    // list while it is being walked. Each is checked again just before its turn, so one disabled
    // by an earlier handler is skipped.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components())
        if (dynamic_cast<H*>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        if (!alive) return;
        if (r && r->isActiveAndEnabled())
            CallHook(r.get(), "A pointer event handler", [&] { fn(*dynamic_cast<H*>(r.get())); });
    }
}

GameObject* HitObject(const PointerRouter::Raycaster& raycast, Vector2 at) {
    Graphic* g = raycast(at);
    return g ? g->gameObject() : nullptr;
}

}  // namespace

bool PointerRouter::IsPointerOverUI(int pointerId) const {
    if (auto early = earlyHits_.find(pointerId); early != earlyHits_.end()) return early->second;
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.hit;
}

bool PointerRouter::MousePressed() const {
    const bool held = Input::GetMouseButton(0);
    // The second test catches a button that is held but was not when Process last ran, even if no
    // down event is reported this frame. Touches suppress mouse presses.
    return (Input::GetMouseButtonDown(0) || (held && !mouseHeld_)) && Input::touchCount() == 0;
}

void PointerRouter::HitTestPresses(const Raycaster& raycast) {
    earlyHits_.clear();
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began || !pointers_.count(t.fingerId))
            earlyHits_[t.fingerId] = HitObject(raycast, t.position) != nullptr;
    if (!pointers_.count(PointerEventData::kMouseId) && MousePressed())
        earlyHits_[PointerEventData::kMouseId] =
            HitObject(raycast, Vector2(Input::mousePosition())) != nullptr;
}

void PointerRouter::Press(PointerEventData& p, const Raycaster& raycast) {
    GameObject* hit = HitObject(raycast, p.position);
    p.hit = hit;
    p.pressPosition = p.position;
    p.delta = Vector2(0.0f);
    p.dragging = false;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    p.pointerPress = down ? down : click;
    // Looked up separately from the press target, so a button inside a draggable list can take the
    // press while the list takes the drag.
    p.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
}

void PointerRouter::Move(PointerEventData& p, Vector2 to) {
    p.delta = to - p.position;
    p.position = to;
    if (!p.pointerDrag) return;
    // Distance is measured from the press point, not per move. With a threshold of 10, two moves
    // of 6 pixels the same way give 6, then 12: the drag begins on the second, whose delta is 6.
    // Once begun, it lasts until Release even if the pointer returns.
    if (!p.dragging && glm::length(p.position - p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        Execute<IBeginDragHandler>(p.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    }
    if (p.dragging && p.delta != Vector2(0.0f))
        Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void PointerRouter::Release(PointerEventData& p, const Raycaster& raycast, bool canceled) {
    GameObject* hit = HitObject(raycast, p.position);
    p.hit = hit;
    // The click handler that took the press must also be the one under the pointer now.
    GameObject* pressClick = FindHandler<IPointerClickHandler>(p.pointerPress.get());
    GameObject* upClick = FindHandler<IPointerClickHandler>(hit);
    Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // pointerPress is read again after the up handlers: if they destroyed the object, it is null
    // and no click follows. An object that took the press with a down handler alone gets no click
    // either.
    if (!canceled && pressClick && pressClick == upClick && pressClick == p.pointerPress.get())
        Execute<IPointerClickHandler>(pressClick, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Cleared last, so the up and click handlers can still see that the pointer was dragging; a
    // drag does not itself prevent a click.
    p.dragging = false;
    p.pointerPress.reset();
    p.pointerDrag.reset();
}

bool PointerRouter::Touching(int fingerId) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return true;
    return false;
}

bool PointerRouter::WillRaycast() const {
    for (const Touch& t : Input::touches()) {
        const bool held = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
        if (!held || !pointers_.count(t.fingerId)) return true;
    }
    for (const auto& [id, p] : pointers_)
        if (id != PointerEventData::kMouseId && !Touching(id)) return true;
    const bool mouseHeld = pointers_.count(PointerEventData::kMouseId) > 0;
    return mouseHeld ? !Input::GetMouseButton(0) : MousePressed();
}

void PointerRouter::Process(const Raycaster& raycast) {
    for (const Touch& t : Input::touches()) {
        auto [it, fresh] = pointers_.try_emplace(t.fingerId);
        PointerEventData& p = it->second;
        if (fresh) {
            p.pointerId = t.fingerId;
            p.position = t.position;
            Press(p, raycast);
        } else if (t.phase == TouchPhase::Began) {
            // A finger lifted and put down again between two frames.
            Release(p, raycast, true);
            p.position = t.position;
            Press(p, raycast);
        }
        // Moving before the release gives a drag handler the final position. Right after a press
        // the delta is zero, so no OnDrag follows.
        Move(p, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(p, raycast, t.phase == TouchPhase::Canceled);
            pointers_.erase(t.fingerId);
        }
    }
    // Fingers that vanished without an end (input reset) are let go quietly.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first != PointerEventData::kMouseId && !Touching(it->first)) {
            Release(it->second, raycast, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }

    const bool held = Input::GetMouseButton(0);
    const Vector2 mouse(Input::mousePosition());
    auto mouseIt = pointers_.find(PointerEventData::kMouseId);
    if (mouseIt == pointers_.end() && MousePressed()) {
        // A click within one frame is a press and a release, as a quick tap is.
        mouseIt = pointers_.try_emplace(PointerEventData::kMouseId).first;
        mouseIt->second.pointerId = PointerEventData::kMouseId;
        mouseIt->second.position = mouse;
        Press(mouseIt->second, raycast);
    }
    if (mouseIt != pointers_.end()) {
        Move(mouseIt->second, mouse);
        if (!held) {
            Release(mouseIt->second, raycast, false);
            pointers_.erase(mouseIt);
        }
    }
    // Recorded even when touches suppressed the press, so a button that went down during a touch
    // and stays down does not become a late press once the fingers lift.
    mouseHeld_ = held;
    earlyHits_.clear();
}

}  // namespace engine
