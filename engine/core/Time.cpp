/*
 * Moves the shared clocks forward: Advance for a frame, BeginFixedStep and EndFixedStep around a
 * fixed step, between which deltaTime() and time() read the fixed values.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double unscaledDt, double realtimeNow) {
    // A long frame (the app resumed after a pause) is capped, not replayed.
    float dt = static_cast<float>(std::clamp(unscaledDt, 0.0, static_cast<double>(maximumDeltaTime)));
    unscaledDeltaTime_ = dt;
    // With a time scale of 0.5, a frame of 1 s counts as 1/3 s unscaled and 1/6 s scaled.
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    time_ += deltaTime_;
    realtime_ = realtimeNow;
    ++frameCount_;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = fixedTime_ = 0.0f;
    frameCount_ = 0;
    realtime_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    inFixedStep_ = false;
}

}  // namespace engine
