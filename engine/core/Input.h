#pragma once
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};  // pixels, origin at the bottom-left of the screen
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    BackQuote,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Count
};

// The one pointer game code reads: the first finger on the screen, followed by its id until it
// lifts, otherwise the mouse with its primary button. When the followed finger lifts while
// another stays down, the other one becomes the pointer in the next frame, as a new press.
struct PointerState {
    bool down = false;            // held this frame
    bool pressed = false;         // went down this frame
    bool released = false;        // went up this frame (a press and a release in one frame set both)
    Vector2 position{0.0f};       // pixels, origin bottom-left; the last position while up
    Vector2 pressPosition{0.0f};  // where the current (or last) press began
    int id = -1;                  // finger id followed, or Input::kMousePointerId for the mouse
};

namespace detail {
inline constexpr int kMouseButtons = 3;
inline constexpr int kKeys = static_cast<int>(KeyCode::Count);
struct InputState {
    std::vector<Touch> touches;
    std::unordered_map<int, size_t> live;  // finger -> index in touches of its touch not yet ended
    bool touchSupported = false;
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mouse{0.0f};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    bool anyDown = false;
    Vector3 acceleration{0.0f, -1.0f, 0.0f};
    PointerState pointer;
    bool pointerHeld = false;  // pointer.id is a finger or the mouse that is still down
    bool pointerCaptured = false;
    PointerState idlePointer;  // what game readers see while the pointer is captured
};
}  // namespace detail

// What the player does this frame, as the platform backend reported it. Read by game code through
// the static queries; written by backends through the feed functions.
class Input {
public:
    static int touchCount() { return static_cast<int>(s_.touches.size()); }
    static const Touch& GetTouch(int index) { return s_.touches.at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& touches() { return s_.touches; }
    static bool touchSupported() { return s_.touchSupported; }
    // Fingers on the screen this frame: touches neither ended nor cancelled.
    static int fingersDown() {
        int n = 0;
        for (const Touch& t : s_.touches)
            n += t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled ? 1 : 0;
        return n;
    }

    static constexpr int kMousePointerId = -1;
    static const PointerState& pointer() { return s_.pointerCaptured ? s_.idlePointer : s_.pointer; }
    static bool GetPointerDown() { return pointer().pressed; }
    static bool GetPointer() { return pointer().down; }
    static bool GetPointerUp() { return pointer().released; }
    static Vector3 pointerPosition() { return Vector3(pointer().position, 0.0f); }
    // The pointer whoever captured it reads (the immediate-mode GUI).
    static const PointerState& rawPointer() { return s_.pointer; }
    // While a window drawn over the game (the debug console) holds a press, everything else sees
    // the pointer idle where it was when the capture began.
    static void SetPointerCaptured(bool captured) {
        if (captured && !s_.pointerCaptured)
            s_.idlePointer = PointerState{
                false, false, false, s_.pointer.position, s_.pointer.pressPosition, kMousePointerId};
        s_.pointerCaptured = captured;
    }
    static bool pointerCaptured() { return s_.pointerCaptured; }

    // Buttons 0 (primary), 1 (secondary), 2 (middle).
    static bool GetMouseButton(int button) { return Valid(button) && s_.mouseHeld[button]; }
    static bool GetMouseButtonDown(int button) { return Valid(button) && s_.mouseDown[button]; }
    static bool GetMouseButtonUp(int button) { return Valid(button) && s_.mouseUp[button]; }
    static Vector3 mousePosition() { return Vector3(s_.mouse, 0.0f); }

    static bool GetKey(KeyCode k) { return s_.keyHeld[Index(k)]; }
    static bool GetKeyDown(KeyCode k) { return s_.keyDown[Index(k)]; }
    static bool GetKeyUp(KeyCode k) { return s_.keyUp[Index(k)]; }
    static bool anyKeyDown() { return s_.anyDown; }
    static Vector3 acceleration() { return s_.acceleration; }

    // Feed, for platform backends, after BeginFrame. BeginFrame ages last frame's events: ended
    // touches leave, touches that did not move read Stationary, down/up flags clear, and a finger
    // or button left down when the pointer's one lifted becomes the pointer.
    static void BeginFrame();
    static void TouchDown(int fingerId, Vector2 pixels);
    static void TouchMove(int fingerId, Vector2 pixels);
    static void TouchUp(int fingerId, Vector2 pixels);
    static void TouchCancel(int fingerId);
    static void MouseMove(Vector2 pixels);
    static void MouseButton(int button, bool down);
    static void Key(KeyCode key, bool down);
    static void SetAcceleration(Vector3 a) { s_.acceleration = a; }
    static void SetTouchSupported(bool v) { s_.touchSupported = v; }
    // Lifts every finger, button and key (focus lost, app paused).
    static void ReleaseAll();
    static void Reset() { s_ = detail::InputState{}; }

private:
    static constexpr int kButtons = detail::kMouseButtons;
    static constexpr int kKeys = detail::kKeys;
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    static Touch* Find(int fingerId);
    static void End(Touch& t, TouchPhase phase);
    static bool Follows(int id) { return s_.pointerHeld && s_.pointer.id == id; }
    static void TakePointer();
    static void LiftPointer(Vector2 at);

    static inline detail::InputState s_;
};

// The drawable surface: size in pixels and dots per inch (0 when unknown).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetDpi(float d) { dpi_ = d > 0.0f ? d : 0.0f; }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 0.0f;
};

}  // namespace engine
