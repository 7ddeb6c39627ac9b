#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Input.h"

namespace engine {

// One thing a platform backend reports to the engine: a change of the input, of the screen or of
// the app's place in the foreground.
struct InputEvent {
    enum class Kind : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseButton,
        Key,
        ReleaseAll,
        Acceleration,
        Screen,
        Background
    };
    Kind kind = Kind::TouchDown;
    int id = 0;         // the finger, the mouse button (0 to 2) or the KeyCode
    bool down = false;  // a button or key pressed, the app gone to the background
    // A position in pixels (x, y), the acceleration in g, or the screen's width, height and dpi.
    Vector3 value{0.0f};

    bool operator==(const InputEvent&) const = default;
};

// The one way backends (SDL, the headless script, the queue of a program's touches) feed Input,
// Screen and Application, so that whoever watches (a recorder) sees every input a frame gets, in
// the order it arrived.
class InputFeed {
public:
    static void TouchDown(int finger, Vector2 pixels) {
        Apply({InputEvent::Kind::TouchDown, finger, false, {pixels, 0}});
    }
    static void TouchMove(int finger, Vector2 pixels) {
        Apply({InputEvent::Kind::TouchMove, finger, false, {pixels, 0}});
    }
    static void TouchUp(int finger, Vector2 pixels) {
        Apply({InputEvent::Kind::TouchUp, finger, false, {pixels, 0}});
    }
    static void TouchCancel(int finger) { Apply({InputEvent::Kind::TouchCancel, finger, false, {}}); }
    static void MouseMove(Vector2 pixels) { Apply({InputEvent::Kind::MouseMove, 0, false, {pixels, 0}}); }
    static void MouseButton(int button, bool down) {
        Apply({InputEvent::Kind::MouseButton, button, down, {}});
    }
    static void Key(KeyCode key, bool down) {
        Apply({InputEvent::Kind::Key, static_cast<int>(key), down, {}});
    }
    static void ReleaseAll() { Apply({InputEvent::Kind::ReleaseAll, 0, false, {}}); }
    static void SetAcceleration(Vector3 g) { Apply({InputEvent::Kind::Acceleration, 0, false, g}); }
    static void SetScreen(int width, int height, float dpi) {
        Apply({InputEvent::Kind::Screen,
               0,
               false,
               {static_cast<float>(width), static_cast<float>(height), dpi}});
    }
    static void SetInBackground(bool background) { Apply({InputEvent::Kind::Background, 0, background, {}}); }

    // Shows `e` to the watcher, then applies it.
    static void Apply(const InputEvent& e);
    // One watcher at a time; an empty function ends the watching.
    static void SetWatcher(std::function<void(const InputEvent&)> watcher) { watcher_ = std::move(watcher); }

private:
    static inline std::function<void(const InputEvent&)> watcher_;
};

}  // namespace engine
