#pragma once
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "game/foundation/Game.h"

namespace game {

// Lowers the rendering resolution to 1280 pixels tall on old or slow devices, once per run of the
// app; a device found slow is remembered under "LowRes" so later runs lower it at once.
class ScreenResolution : public Component {
public:
    static constexpr int kApiThreshold = 28;
    static constexpr float kSampleSeconds = 3.0f;
    static constexpr float kMinimumFps = 40.0f;
    static constexpr int kTargetHeight = 1280;

    static inline bool isSetted = false;
    // The check outlives the scene that started it, so its counters and timers are not a component's.
    static inline int frameCount = 0;
    static inline float deltaTimeSum = 0.0f;
    // Global on purpose: a check started in one scene completes after a reload.
    static inline Subscription checkTimer;
    static inline Subscription sampleTimer;

    void Start() override;
    // The argument is the new rendering height.
    static void SetResolution(int width);
    static int getSDKInt();

    // For tests: forgets this run's outcome.
    static void ResetForTests();

private:
    static inline bool checkStarted_ = false;
};

}  // namespace game
