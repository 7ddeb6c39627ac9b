#include "game/device/ScreenResolution.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/SceneRenderer.h"

namespace game {

int ScreenResolution::getSDKInt() {
    return engine::Application::AndroidSdkInt();
}

void ScreenResolution::SetResolution(int width) {
    auto& scene = Engine::Current().Module<SceneRenderer>();
    Vector2Int current = scene.renderResolution();  // the screen's size until something lowered it
    const int height = std::min(width, current.y);  // lower, never higher
    scene.SetRenderResolution(
        static_cast<int>(std::ceil(static_cast<float>(current.x) / static_cast<float>(current.y) *
                                   static_cast<float>(height))),
        height);
    isSetted = true;
}

void ScreenResolution::Start() {
    if (isSetted) return;
    std::optional<int> sdk;
    try {
        sdk = getSDKInt();
    } catch (...) {
        // Off Android there is no version to read: a desktop changes nothing and says nothing; a
        // page still samples its frame rate, for a phone's browser may be slow.
        if (!engine::Application::inBrowser()) return;
    }
    if ((sdk && *sdk < kApiThreshold) || PlayerPrefs::HasKey("LowRes")) {
        SetResolution(kTargetHeight);
        return;
    }
    if (checkStarted_) return;
    checkStarted_ = true;
    frameCount = 0;
    deltaTimeSum = 0.0f;
    // Global on purpose: the sample belongs to the run of the app and goes on across reloads.
    sampleTimer = Observable::EveryUpdate().Global().Subscribe([] {
        ++frameCount;
        deltaTimeSum += Time::unscaledDeltaTime();
    });
    checkTimer = Observable::Timer(kSampleSeconds).Global().Subscribe([] {
        float average = deltaTimeSum > 0.0f ? static_cast<float>(frameCount) / deltaTimeSum : 0.0f;
        // Frame times are floats: an exact 40 fps sums to a hair under 40, and 40 passes.
        if (average < kMinimumFps - 1e-3f) {
            SetResolution(kTargetHeight);
            PlayerPrefs::SetInt("LowRes", 1);
        }
        sampleTimer.Dispose();
        checkTimer.Dispose();
    });
}

void ScreenResolution::ResetForTests() {
    isSetted = false;
    checkStarted_ = false;
    sampleTimer.Dispose();
    checkTimer.Dispose();
}

}  // namespace game
