#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Game.h"

namespace game {

// Scales its UI element by `curve` over time, looping from the last key back to the start.
class BreathAnimationUI : public Component {
public:
    AnimationCurve curve;
    Ref<RectTransform> rectTransform;
    float currentTime = 0.0f;
    float totalTime = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
