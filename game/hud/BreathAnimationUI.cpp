/*
 * Drives the local scale from the curve each frame. Start takes the loop length from the curve,
 * and switches the component off when there are no keys.
 */
#include "game/hud/BreathAnimationUI.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void BreathAnimationUI::Start() {
    rectTransform = Ref<RectTransform>(gameObject()->GetComponent<RectTransform>());
    totalTime = curve.duration();
    if (curve.empty()) {
        Debug::LogError("BreathAnimationUI: the curve has no keys; the element keeps its scale", this);
        SetEnabled(false);
    }
}

void BreathAnimationUI::Update() {
    const float s = curve.Evaluate(currentTime);
    transform()->SetLocalScale(Vector3(s, s, 0.0f));
    const float t = currentTime + Time::deltaTime();
    // Overshoot is dropped: with totalTime 1, 0.99 + 0.02 restarts at 0, not 0.01.
    currentTime = t >= totalTime ? 0.0f : t;
}

}  // namespace game
