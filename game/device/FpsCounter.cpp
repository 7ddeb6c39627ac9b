#include "game/device/FpsCounter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rx/Observable.h"
#include "game/foundation/Extensions.h"

namespace game {

int FpsCounter::FramesPerSecond(float frameSeconds) {
    // Rounded, not cut: an exact 60 fps frame is 0.016666668 s, whose inverse is just under 60.
    return frameSeconds > 0.0f ? static_cast<int>(std::lround(1.0f / frameSeconds)) : 0;
}

void FpsCounter::Start() {
    text = Ref(gameObject()->GetComponent<TextLabel>());
    Observable::Interval(Extensions::sec(0.1f)).TakeUntilDestroy(gameObject()).Subscribe([this] {
        if (text) text->SetText(std::to_string(FramesPerSecond(Time::unscaledDeltaTime())));
    });
}

}  // namespace game
