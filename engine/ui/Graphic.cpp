/*
 * Finds or adds the graphic's RectTransform, keeping it in rect_, and multiplies color by tint per
 * channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    if (rect_) return rect_.get();
    rect_ = gameObject()->GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    return rect_.get();
}

void Graphic::Awake() {
    // Called for its side effect: the rectangle exists from Awake on.
    rectTransform();
}

Color Graphic::drawColor() const {
    return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
}

}  // namespace engine
