#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Platform.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/SdlInput.h"

struct _SDL_Sensor;

namespace engine {

struct SdlPlatformOptions {
    int width = 540;  // portrait by default, as on a phone
    int height = 960;
    std::string title = "Tollrace";
    // A hidden window: screenshots and runs without a display.
    bool hidden = false;
};

// The SDL window backend: a resizable window with a GL ES 3.0 context and vsync, input from
// touches, mouse, keys and the accelerometer, the display's dpi, real frame times, and the
// app's lifecycle (quit, background) reported through AppLifecycle from SDL's event filter.
class SdlPlatform final : public Platform {
public:
    // Null, with the reason logged, when no window or context can be made.
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options);
    ~SdlPlatform() override;

    bool PumpEvents() override;
    double FrameDeltaTime() override { return frameDelta_; }
    double RealtimeNow() override;
    void Present() override;
    bool headless() const override { return false; }
    void SetTargetFrameRate(int fps) override { targetFps_ = fps; }
    std::string UserDataPath() const override { return userData_; }
    void SetUserDataPath(std::string path) { userData_ = std::move(path); }

    GlContext& gl() { return *gl_; }
    SdlInput& input() { return input_; }
    // Called before each swap with the finished picture still in the back buffer (captures).
    std::function<void()> beforePresent;

    // The Android API level where SDL reports one; empty elsewhere.
    static std::optional<int> AndroidSdkLevel();
    // The level as text, or "unavailable".
    static std::string SdkLevelText();

private:
    SdlPlatform() = default;
    static int EventFilter(void* self, union SDL_Event* e);
    void RefreshScreen();
    void OpenAccelerometer();

    std::unique_ptr<GlContext> gl_;
    SDL_Window* window_ = nullptr;
    SdlInput input_;
    _SDL_Sensor* accelerometer_ = nullptr;
    std::string userData_;
    std::uint64_t start_ = 0, last_ = 0, frameStart_ = 0;
    double frameDelta_ = 0.0;
    int targetFps_ = -1;
    bool paused_ = false;
    bool offscreen_ = false;
    bool first_ = true;
};

}  // namespace engine
