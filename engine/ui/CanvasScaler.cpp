/*
 * Turns a screen size into pixels per canvas unit, computing again only when the screen or a
 * setting differs from those behind the last answer. Enabling the component hands its pointer to
 * the Canvas on the same object. The settings are public fields, so that comparison is what
 * notices an edit.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasScaler::CanvasScaler() : Component(false) {}

void CanvasScaler::OnEnable() {
    if (auto* canvas = gameObject()->GetComponent<Canvas>()) canvas->scaler_ = this;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    // A negative cached_ means nothing has been computed yet; Compute never returns a negative
    // scale.
    if (cached_ < 0.0f || screen != cachedScreen_ || referenceResolution != cachedReference_ ||
        matchWidthOrHeight != cachedMatch_ || scaleFactor != cachedFactor_ || uiScaleMode != cachedMode_) {
        cached_ = Compute(screen);
        cachedScreen_ = screen;
        cachedReference_ = referenceResolution;
        cachedMatch_ = matchWidthOrHeight;
        cachedFactor_ = scaleFactor;
        cachedMode_ = uiScaleMode;
    }
    return cached_;
}

float CanvasScaler::Compute(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // The fallback is cached too, so unchanged bad input logs one error, not one per call.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        Debug::LogError("CanvasScaler: the reference resolution must be positive on both axes; using scale 1",
                        gameObject());
        return 1.0f;
    }
    // Blending logarithms keeps a 2x wider and 2x shorter screen at scale 1 when matching halfway.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // A 2160x1920 screen against 1080x1920 has logs 1 and 0: match 0 gives 2, match 1 gives 1,
    // match 0.5 about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
