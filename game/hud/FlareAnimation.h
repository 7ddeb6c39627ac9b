#pragma once
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Game.h"

namespace game {

// A light that sweeps across its parent from `startPosX` to `endPosX` (anchored x), pauses for
// `animationDelayTime` and sweeps again, for as long as it lives.
class FlareAnimation : public Component {
public:
    float startPosX = 0.0f;
    float endPosX = 0.0f;
    float animationTime = 0.6f;
    float animationDelayTime = 2.0f;
    Tween tween;

    void Start() override;

private:
    void SetX(float x);
    Subscription delay_;
};

}  // namespace game
