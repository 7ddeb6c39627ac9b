#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// The countdown of the revive menu: a fill and the remaining whole seconds.
class ReviveTimer : public Component {
public:
    static constexpr float kMaxTime = 100.0f;  // the digit texts go up to 100

    std::function<void()> OnTimerRestart, OnTimerResume, OnTimerStopped, OnTimerEnded;
    float initialTime = 5.0f;
    Ref<Image> fillImage;
    Ref<TextLabel> timeText;

    bool IsEnded() const { return isEnded; }
    bool IsStopped() const { return isStopped; }
    float timeLeft() const { return timer; }

    void RestartTimer();
    void StopTimer();
    void ResumeTimer();

    void Start() override { RestartTimer(); }
    void OnEnable() override;
    void Update() override;

private:
    void Show(float fill, float seconds);

    float timer = 0.0f;
    bool isStopped = false;
    bool isEnded = false;
};

}  // namespace game
