#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between `minValue` and `maxValue` set by pressing or dragging along the control. The
// fill rectangle is stretched from the start to the value and the handle sits at the value
// (both through their anchors, inside their parents).
class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets the range and clamps the value into it.
    void SetRange(float min, float max);
    float value() const { return value_; }
    // Clamps (and rounds with `wholeNumbers`); notifies only when the value changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& e) override { Follow(e); }
    void OnDrag(PointerEventData& e) override { Follow(e); }

private:
    void Set(float v, bool notify);
    void Follow(const PointerEventData& e);
    void UpdateVisuals();
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }

    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

}  // namespace engine
