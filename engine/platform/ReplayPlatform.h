#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Platform.h"
#include "engine/platform/InputRecording.h"

namespace engine {

// Plays a recording back without a window: the recorded screen, then frame after frame the
// recorded length and input, so the run repeats the recorded one step for step. Touches a program
// queues now (a pilot) are dropped: the recorded run's are in the recording already. After the
// last recorded frame it asks to quit.
class ReplayPlatform final : public Platform {
public:
    // `recording` must outlive the platform.
    explicit ReplayPlatform(const InputRecording& recording);

    bool PumpEvents() override;
    double FrameDeltaTime() override { return frameTime_; }
    double RealtimeNow() override { return clock_; }
    bool headless() const override { return true; }
    std::string UserDataPath() const override { return userData_; }

    std::size_t framesPlayed() const { return frame_; }

private:
    const InputRecording& recording_;
    std::size_t frame_ = 0;
    std::size_t next_ = 0;  // the first event not fed yet
    double frameTime_ = 0.0;
    double clock_ = 0.0;
    std::string userData_;
};

}  // namespace engine
