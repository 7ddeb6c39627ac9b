#pragma once
#include <memory>
#include <string>

#include "engine/core/Platform.h"
#include "engine/platform/InputRecording.h"

namespace engine {

// Runs on another backend and writes down what it reports: the screen it starts on, then for
// every frame its length and each input event the frame's platform step feeds (the device's, a
// script's and the queued touches of a program), in the order they arrive.
class RecordingPlatform final : public Platform {
public:
    // `into` must outlive the platform; it is filled as frames run.
    RecordingPlatform(std::unique_ptr<Platform> inner, InputRecording& into);

    bool PumpEvents() override;
    double FrameDeltaTime() override { return inner_->FrameDeltaTime(); }
    double RealtimeNow() override { return inner_->RealtimeNow(); }
    void Present() override { inner_->Present(); }
    bool headless() const override { return inner_->headless(); }
    void SetTargetFrameRate(int fps) override { inner_->SetTargetFrameRate(fps); }
    std::string UserDataPath() const override { return inner_->UserDataPath(); }

private:
    std::unique_ptr<Platform> inner_;
    InputRecording& into_;
};

}  // namespace engine
