/*
 * Replaces the device with a recording: each pump feeds one frame's events through InputFeed and
 * sets that frame's length, until none are left.
 */
#include "engine/platform/ReplayPlatform.h"

#include "engine/platform/TouchQueue.h"
#include "engine/platform/UserDataPath.h"

namespace engine {

ReplayPlatform::ReplayPlatform(const InputRecording& recording)
    : recording_(recording), userData_(DefaultUserDataPath("tollrace")) {
    Screen::SetSize(recording_.width, recording_.height);
    Screen::SetDpi(recording_.dpi);
}

bool ReplayPlatform::PumpEvents() {
    TouchQueue::Clear();
    if (frame_ >= recording_.frameTimes.size()) {
        frameTime_ = 0.0;
        return false;
    }
    // Adds the previous frame's length, not the new one: with lengths 0.1 and 0.2, the clock reads
    // 0 in the first frame and 0.1 in the second.
    clock_ += frameTime_;
    for (; next_ < recording_.events.size() && recording_.events[next_].frame <= frame_; ++next_)
        InputFeed::Apply(recording_.events[next_].event);
    frameTime_ = recording_.frameTimes[frame_++];
    return true;
}

}  // namespace engine
