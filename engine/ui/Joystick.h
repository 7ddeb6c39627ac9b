#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// An on-screen stick: while a pointer that went down on it is held, the direction from the
// centre of its rectangle to the pointer, in units of the rectangle's half size, with a length of
// at most 1; zero inside the dead zone and when released. The handle follows the pointer within
// `handleRange` half sizes.
class Joystick final : public Component,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler {
public:
    Joystick();

    Ref<RectTransform> handle;
    float handleRange = 1.0f;
    float deadZone = 0.1f;  // fraction of the radius

    Vector2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool held() const { return held_; }

    void OnDisable() override { Release(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override { Follow(e.position); }
    void OnPointerUp(PointerEventData& e) override;

private:
    void Follow(Vector2 pixels);
    void Release();
    Vector2 direction_{0.0f};
    bool held_ = false;
    int pointerId_ = 0;
};

}  // namespace engine
