#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/InputFeed.h"

namespace engine {

// What a run's platform reported, frame by frame: the screen it began on, the length of every
// frame and the input that arrived in it. RecordingPlatform fills one, ReplayPlatform plays one
// back: the same lengths give the same Time and fixed steps, the same events the same Input.
//
// As text, one line each, numbers written so that they read back to the same bits:
//   screen 540 960 0          the screen at the start: width, height, dpi (0: unknown)
//   frames 2800               how many frames follow
//   f 0.016666666666666666    a frame and its length in seconds; "f" alone: as long as the last
//   down 0 270 480            then the frame's events: down|move|up <finger> <x> <y>, cancel
//   key Space down            <finger>, mouse <x> <y>, button <0-2> down|up, key <KeyName>
//                             down|up, release-all, accel <x> <y> <z>, screen <w> <h> <dpi>,
//                             background on|off
struct InputRecording {
    // Four and a half hours at 60 frames a second.
    static constexpr std::size_t kMaxFrames = 1'000'000;
    static constexpr int kMaxScreenSide = 16384;

    struct Event {
        std::uint32_t frame = 0;
        InputEvent event;
        bool operator==(const Event&) const = default;
    };

    int width = 540;
    int height = 960;
    float dpi = 0.0f;
    std::vector<double> frameTimes;
    std::vector<Event> events;  // in frame order, each frame's in arrival order

    bool operator==(const InputRecording&) const = default;

    // The lines above, each ending in '\n'.
    std::string Text() const;

    // Reads the text line by line. A line that is not part of the format gives why; the order
    // (screen, frames, then frames with their events) is part of it.
    class Reader {
    public:
        explicit Reader(InputRecording& into) : into_(into) {}
        std::optional<std::string> Line(std::string_view line);
        // After the last line: what is missing, if anything.
        std::optional<std::string> Finish() const;

    private:
        InputRecording& into_;
        bool screen_ = false;
        std::optional<std::size_t> frames_;
    };
};

// One event as the format writes it, and back: the event, or why the line is none.
std::string FormatInputEvent(const InputEvent& e);
std::variant<InputEvent, std::string> ParseInputEvent(std::string_view line);

}  // namespace engine
