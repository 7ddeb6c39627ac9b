#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

void Graphic::Awake() { rectTransform(); }

Color Graphic::drawColor() const { return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a); }

}  // namespace engine
