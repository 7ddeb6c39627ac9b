/*
 * Turns pointer positions into a value and the value into anchors. Follow converts a screen point
 * to a fraction along the axis; Set, the one place that writes the value, clamps it, stores it,
 * moves the rectangles and only then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Slider::Slider() : Component(false) {}

void Slider::SetRange(float min, float max) {
    min_ = min;
    // A maximum below the minimum collapses the range to the single value min.
    max_ = max < min ? min : max;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::Set(float v, bool notify) {
    v = Mathf::Clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    // The rectangles are still refreshed, since SetRange can move an unchanged value to another
    // fraction.
    if (v == value_) return UpdateVisuals();
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::Follow(const PointerEventData& e) {
    if (!interactable) return;
    // Measured over the area the handle (or the fill) moves in, else over the slider itself.
    RectTransform* area = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : nullptr;
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(e.position, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    if (length <= 0.0f) return;
    // The local point and the area's edges are both relative to its pivot: 200 wide with a centred
    // pivot, xMin is -100, so local 50 gives 150 / 200 = 0.75.
    float t = Mathf::Clamp01((local[a] - (a == 0 ? r.xMin() : r.yMin())) / length);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (fillRect) {
        // Across the axis the anchors stay 0 to 1. Reversed at t = 0.25, the fill spans 0.75 to 1
        // and the handle sits at 0.75.
        Vector2 min(0.0f), max(1.0f);
        if (reversed())
            min[a] = 1.0f - t;
        else
            max[a] = t;
        fillRect->SetAnchors(min, max);
    }
    if (handleRect) {
        Vector2 min(0.0f), max(1.0f);
        min[a] = max[a] = reversed() ? 1.0f - t : t;
        handleRect->SetAnchors(min, max);
    }
}

}  // namespace engine
