/*
 * Alternates one tween and one timer: the tween's completion starts the timer, which puts x back
 * and restarts the tween.
 */
#include "game/hud/FlareAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FlareAnimation::Start() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    SetX(startPosX);
    // Auto-kill is off so that the finished tween survives for Restart.
    tween = tween::AnchorPosX(rect, endPosX, animationTime)
                .SetEase(Ease::Linear)
                .SetRecyclable(true)
                .SetAutoKill(false)
                .OnComplete([this] {
                    // The callback uses this, so TakeUntilDestroy ends a pending pause with the
                    // component.
                    delay_ = Observable::Timer(animationDelayTime).TakeUntilDestroy(this).Subscribe([this] {
                        SetX(startPosX);
                        tween.Restart();
                    });
                });
}

void FlareAnimation::SetX(float x) {
    if (auto* rect = gameObject()->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

}  // namespace game
