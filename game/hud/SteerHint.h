#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Game.h"

namespace game {

// The "drag to steer" hand of a new player: shown on the start level until the player's first
// drag, which is remembered ("SteerHintDone"), so it never shows again. The end of the level
// hides it too, without remembering.
class SteerHint : public Component {
public:
    static constexpr const char* kDoneKey = "SteerHintDone";

    Ref<RectTransform> hand;
    float swing = 170.0f;  // canvas units either side
    float period = 1.6f;   // seconds of one swing there and back
    // Pointer travel that counts as a drag, as a fraction of the screen's width.
    float dragFraction = 0.03f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Done();

    float time_ = 0.0f;
    bool tracking_ = false;
    Vector2 pressAt_{0.0f};
};

}  // namespace game
