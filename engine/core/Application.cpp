/*
 * Stores the requested frame rate, forwarding it when an engine is running, and reads the Android
 * API level through an installed provider.
 */
#include "engine/core/Application.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

void Application::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps;
    if (Engine::HasCurrent()) Engine::Current().platform().SetTargetFrameRate(fps);
}

int Application::AndroidSdkInt() {
    // An unset provider and one that returns nothing both end in the throw below.
    std::optional<int> level = sdkProvider_ ? sdkProvider_() : std::nullopt;
    if (!level)
        throw std::runtime_error("android.os.Build$VERSION.SDK_INT is not available on this platform");
    return *level;
}

}  // namespace engine
