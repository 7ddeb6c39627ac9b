/*
 * Converts a held pointer into a direction vector and moves the handle to match. Presses and drags
 * both go through Follow; lifting or disabling goes through Release, which centres everything.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Joystick::Joystick() : Component(false) {}

void Joystick::OnPointerDown(PointerEventData& e) {
    held_ = true;
    pointerId_ = e.pointerId;
    Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    // A newer press replaces the stored id, so an earlier finger lifting does not let go of the
    // stick.
    if (e.pointerId == pointerId_) Release();
}

void Joystick::Follow(Vector2 pixels) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Vector2 local;
    if (!held_ || !rt || !rt->ScreenPointToLocal(pixels, local)) return;
    const Rect r = rt->rect();
    const Vector2 radius(r.width * 0.5f, r.height * 0.5f);
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    Vector2 input = (local - r.center()) / radius;
    const float length = glm::length(input);
    if (length > 1.0f) input /= length;
    // The dead zone silences only the reported direction; the handle still shows small movements.
    direction_ = length < deadZone ? Vector2(0.0f) : input;
    if (handle) handle->SetAnchoredPosition(input * radius * handleRange);
}

void Joystick::Release() {
    held_ = false;
    direction_ = Vector2(0.0f);
    if (handle) handle->SetAnchoredPosition(Vector2(0.0f));
}

}  // namespace engine
