/*
 * Wraps another platform and turns each pump into one recorded frame: a watcher listens to
 * InputFeed only while the inner platform pumps, and stamps events with the index that the frame's
 * length takes afterwards.
 */
#include "engine/platform/RecordingPlatform.h"

namespace engine {

RecordingPlatform::RecordingPlatform(std::unique_ptr<Platform> inner, InputRecording& into)
    : inner_(std::move(inner)), into_(into) {
    // Drops whatever an earlier run left in the recording. Screen must already hold the inner
    // platform's size here.
    into_ = InputRecording{};
    into_.width = Screen::width();
    into_.height = Screen::height();
    into_.dpi = Screen::dpi();
}

bool RecordingPlatform::PumpEvents() {
    const auto frame = static_cast<std::uint32_t>(into_.frameTimes.size());
    InputFeed::SetWatcher([this, frame](const InputEvent& e) { into_.events.push_back({frame, e}); });
    const bool keepRunning = inner_->PumpEvents();
    InputFeed::SetWatcher(nullptr);
    // Read after the inner pump, so that the length belongs to this frame; a frame that asks to
    // quit is recorded too.
    into_.frameTimes.push_back(inner_->FrameDeltaTime());
    return keepRunning;
}

}  // namespace engine
