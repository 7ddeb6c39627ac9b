#pragma once

namespace engine {

// Frame time, advanced once per frame by the Engine. Inside a fixed step deltaTime reads the fixed
// step length.
class Time {
public:
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return inFixedStep_ ? fixedTime_ : time_; }
    static float unscaledTime() { return unscaledTime_; }
    static float fixedTime() { return fixedTime_; }
    static int frameCount() { return frameCount_; }
    static double realtimeSinceStartup() { return realtime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0f ? dt : fixedDeltaTime_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    // For the frame loop: `unscaledDt` is the real (or scripted) length of the frame.
    static void Advance(double unscaledDt, double realtimeNow);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float time_ = 0.0f;
    static inline float unscaledTime_ = 0.0f;
    static inline float fixedTime_ = 0.0f;
    static inline int frameCount_ = 0;
    static inline double realtime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
