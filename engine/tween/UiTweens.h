#pragma once
// Tweens of a UI element's anchored position (engine/ui/RectTransform). Header only: include it
// where engine_ui is linked. The tween ends quietly when the rect is destroyed.
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

inline Tween AnchorPosX(RectTransform* r, float to, float duration) {
    if (!r) return {};
    return To([r] { return r->anchoredPosition().x; },
              [r](float x) {
                  r->SetAnchoredPosition({x, r->anchoredPosition().y});
              },
              to, duration, r);
}

inline Tween AnchorPosY(RectTransform* r, float to, float duration) {
    if (!r) return {};
    return To([r] { return r->anchoredPosition().y; },
              [r](float y) {
                  r->SetAnchoredPosition({r->anchoredPosition().x, y});
              },
              to, duration, r);
}

inline Tween AnchorPos(RectTransform* r, Vector2 to, float duration) {
    if (!r) return {};
    return To<Vector2>([r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
                       to, duration, r);
}

}  // namespace engine::tween
