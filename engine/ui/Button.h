#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable control: `onClick` runs when a press and its release land on the button while it
// is interactable. Its target graphic (the Graphic on the same object unless set) is tinted
// while pressed and while not interactable.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    Button();

    UiEvent<> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white;
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool pressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Refresh();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
