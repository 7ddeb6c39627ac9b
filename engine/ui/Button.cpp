/*
 * Pointer events and SetInteractable change two flags, and Refresh derives the target graphic's
 * tint from them. Disabling bypasses Refresh and leaves the graphic white.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

Button::Button() : Component(false) {}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    Refresh();
}

void Button::SetInteractable(bool value) {
    interactable_ = value;
    // Without this, switching the button back on before the release would bring the pressed tint
    // back.
    if (!value) pressed_ = false;
    Refresh();
}

void Button::OnDisable() {
    pressed_ = false;
    if (targetGraphic) targetGraphic->tint = Color::white;
}

void Button::Refresh() {
    if (!targetGraphic) return;
    targetGraphic->tint = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    Refresh();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    Refresh();
}

void Button::OnPointerClick(PointerEventData&) {
    if (interactable_) onClick.Invoke();
}

}  // namespace engine
