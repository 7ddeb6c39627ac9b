#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Input.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/TouchQueue.h"
#include "engine/platform/UserDataPath.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(double frameTime, int width, int height)
    : frameTime_(frameTime > 0.0 ? frameTime : 1.0 / 60.0), userData_(DefaultUserDataPath("tollrace")) {
    Screen::SetSize(width, height);
    Screen::SetDpi(0.0f);
}

bool HeadlessPlatform::PumpEvents() {
    // Events are fed at the time the frame starts: the first frame sees the events of time 0.
    if (!first_) clock_ += frameTime_;
    first_ = false;
    script_.FeedUntil(clock_);
    TouchQueue::Feed();
    return true;
}

void HeadlessPlatform::Present() {
    GlContext::FinishCurrent();
}

}  // namespace engine
