#include "game/menus/ReviveTimer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/foundation/CMath.h"

namespace game {

void ReviveTimer::OnEnable() {
    if (started()) RestartTimer();  // the first enable is followed by Start, which restarts
}

void ReviveTimer::RestartTimer() {
    if (OnTimerRestart) OnTimerRestart();
    if (initialTime < 0.0f || initialTime > kMaxTime) {
        // The countdown has texts for 0..100 s only; a longer one would have no digits to show.
        Debug::LogError(
            "ReviveTimer: initialTime " + std::to_string(initialTime) + " is outside 0..100 s; it is clamped",
            this);
        initialTime = Mathf::Clamp(initialTime, 0.0f, kMaxTime);
    }
    timer = initialTime;
    Show(1.0f, initialTime);
    isEnded = false;
}

void ReviveTimer::Update() {
    if (isEnded || isStopped) return;
    // The race stands still while the menu shows; the countdown runs on real time.
    timer -= Time::unscaledDeltaTime();
    if (timer > 0.0f) {
        Show(initialTime > 0.0f ? timer / initialTime : 0.0f, timer);
        return;
    }
    Show(0.0f, 0.0f);
    isEnded = true;
    if (OnTimerEnded) OnTimerEnded();
}

void ReviveTimer::StopTimer() {
    isStopped = true;
    if (OnTimerStopped) OnTimerStopped();
}

void ReviveTimer::ResumeTimer() {
    isStopped = false;
    if (OnTimerResume) OnTimerResume();
}

void ReviveTimer::Show(float fill, float seconds) {
    if (fillImage) fillImage->SetFillAmount(fill);
    if (timeText) timeText->SetText(CMath::Digits[static_cast<int>(std::ceil(seconds))]);
}

}  // namespace game
