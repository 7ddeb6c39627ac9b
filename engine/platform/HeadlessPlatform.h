#pragma once
#include <string>

#include "engine/core/Platform.h"
#include "engine/platform/InputScript.h"

namespace engine {

// Runs the frame loop without a window: every frame lasts exactly `frameTime` seconds and input
// comes from a script, so a run with the same seed and script repeats call for call.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(double frameTime = 1.0 / 60.0, int width = 540, int height = 960);

    InputScript& script() { return script_; }
    void SetScript(InputScript s) { script_ = std::move(s); }
    void SetUserDataPath(std::string path) { userData_ = std::move(path); }

    bool PumpEvents() override;
    double FrameDeltaTime() override { return frameTime_; }
    double RealtimeNow() override { return clock_; }
    // Waits for the GPU when a context is current (headless runs that draw, e.g. screenshots).
    void Present() override;
    bool headless() const override { return true; }
    std::string UserDataPath() const override { return userData_; }
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    // What the game last asked for; headless frames keep their scripted length whatever it is.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetFrameTime(double seconds) { frameTime_ = seconds > 0.0 ? seconds : frameTime_; }

private:
    double frameTime_;
    double clock_ = 0.0;
    bool first_ = true;
    InputScript script_;
    std::string userData_;
    int targetFrameRate_ = -1;
};

}  // namespace engine
