#pragma once
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

// Timed input for headless runs and tests. One event per line, times in seconds since start-up:
//   0.50 down 0 270 480     finger 0 touches pixel (270, 480), origin bottom-left
//   0.60 move 0 300 480
//   0.70 up 0 300 480
//   0.80 cancel 0
//   0.90 mouse down 100 200 the primary mouse button at pixel (100, 200); also "mouse move", "mouse up"
//   1.00 key Space down     key names as in KeyCode (Space, A, Alpha1, F1, ...)
// Blank lines and lines starting with '#' are skipped. Times, positions and fingers are plain
// numbers; a time or a position that is not finite (nan, inf) makes the line bad.
class InputScript {
public:
    struct Event {
        double time = 0.0;
        enum class Kind { Down, Move, Up, Cancel, Key, MouseDown, MouseMove, MouseUp } kind = Kind::Down;
        int finger = 0;
        Vector2 position{0.0f};
        KeyCode key = KeyCode::None;
        bool keyDown = false;
    };

    // Parses a whole script; a bad line is logged with its source and line number and skipped.
    // Events are put in time order once; those at one time keep their written order.
    static InputScript Parse(const std::string& text, const std::string& sourceName);
    // The file at `path`: a regular file of at most kContentFileMaxBytes; else an error and no
    // events.
    static InputScript Load(const std::string& path);

    // Adds an event after those at its time or earlier (at the end when it is the latest, as
    // events made while a game runs are). An event at a time that is not finite is refused.
    void Add(const Event& e);
    // Feeds every event with time <= now that has not been fed yet.
    void FeedUntil(double now);
    // Feeds one event to Input now, whatever its time.
    static void Apply(const Event& e);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

// Key names as scripts and recordings write them: "Space", "A", "Alpha1", "F1", ...; None for a
// name that is none of them.
KeyCode KeyCodeFromName(const std::string& name);
std::string KeyCodeName(KeyCode key);

}  // namespace engine
