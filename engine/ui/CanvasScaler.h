#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How a canvas on the same object turns screen pixels into canvas units.
// ScaleWithScreenSize: the layout is made for `referenceResolution` and scaled to the screen,
// matching its width (`matchWidthOrHeight` 0), its height (1) or a blend in log space between.
// ConstantPixelSize: one canvas unit is `scaleFactor` pixels whatever the screen.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    CanvasScaler();

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    // Pixels per canvas unit on a screen of the given size (a bad reference falls back to 1).
    float ComputeScaleFactor(Vector2 screenPixels) const;

    void OnEnable() override;

private:
    float Compute(Vector2 screenPixels) const;
    // The last answer and what it was computed from: asked for by every element every frame.
    mutable float cached_ = -1.0f;
    mutable Vector2 cachedScreen_{-1.0f}, cachedReference_{-1.0f};
    mutable float cachedMatch_ = -1.0f, cachedFactor_ = -1.0f;
    mutable ScaleMode cachedMode_ = ScaleMode::ConstantPixelSize;
};

}  // namespace engine
