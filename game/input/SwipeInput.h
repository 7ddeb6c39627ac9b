#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/PriorityEvent.h"
#include "game/input/CardinalDirection.h"
#include "game/input/Swipe.h"

namespace game {

// Turns a press, drag and release of the pointer into a swipe: a direction and a velocity, once
// the pointer has travelled a minimum distance in centimetres on the screen. The detection state
// is shared by all callers (static); the component holds the settings and runs the detection
// every frame once OnSwipeDetected has had a subscriber. Queries also detect, so several in one
// frame agree.
class SwipeInput : public Component {
public:
    static constexpr float eightDirAngle = 0.906f;
    static constexpr float fourDirAngle = 0.5f;
    static constexpr float defaultDPI = 72.0f;
    static constexpr float dpcmFactor = 2.54f;

    float minSwipeLength = 0.5f;  // centimetres
    bool triggerSwipeAtMinLength = false;
    bool useEightDirections = false;

    // Handlers take the direction and the velocity; a subscription switches the per-frame
    // detection on for good.
    class SwipeEvent : public PriorityEvent<Swipe, Vector2> {
    public:
        void Subscribe(Callback callback, int priority = 0) {
            PriorityEvent::Subscribe(std::move(callback), priority);
            autoDetectSwipes = true;
        }
    };
    static inline SwipeEvent OnSwipeDetected;

    // Pixels per second of the last swipe.
    static inline Vector2 swipeVelocity{0.0f};

    static bool IsSwiping() { return swipeDirection != Swipe::None; }
    static bool IsSwipingUp() { return IsSwipingDirection(Swipe::Up); }
    static bool IsSwipingDown() { return IsSwipingDirection(Swipe::Down); }
    static bool IsSwipingLeft() { return IsSwipingDirection(Swipe::Left); }
    static bool IsSwipingRight() { return IsSwipingDirection(Swipe::Right); }
    static bool IsSwipingUpLeft() { return IsSwipingDirection(Swipe::UpLeft); }
    static bool IsSwipingUpRight() { return IsSwipingDirection(Swipe::UpRight); }
    static bool IsSwipingDownLeft() { return IsSwipingDirection(Swipe::DownLeft); }
    static bool IsSwipingDownRight() { return IsSwipingDirection(Swipe::DownRight); }

    // The shared state as at start-up, subscribers included (a fresh app, a test).
    static void ResetState();

    void Awake() override;
    void Update() override;

private:
    static bool IsSwipingDirection(Swipe swipeDir);
    static void DetectSwipe();
    static bool GetTouchInput() { return ReadPointer(false); }
    static bool GetMouseInput() { return ReadPointer(true); }
    // The pointer, when it is a finger (or, with `mouse`, the mouse); see DetectSwipe.
    static bool ReadPointer(bool mouse);
    static Swipe GetSwipeDirByTouch(Vector2 currentSwipe);
    static bool IsDirection(Vector2 direction, Vector2 cardinalDirection);
    static float Dpcm();
    static const SwipeInput* Settings() { return instance.get(); }

    static const std::vector<std::pair<Swipe, Vector2>> cardinalDirections;
    static inline float dpcm = 0.0f;
    static inline float swipeStartTime = 0.0f;
    static inline float swipeEndTime = 0.0f;
    static inline bool autoDetectSwipes = false;
    static inline bool swipeEnded = false;
    static inline Swipe swipeDirection = Swipe::None;
    static inline Vector2 firstPressPos{0.0f};
    static inline Vector2 secondPressPos{0.0f};
    static inline int pressFrame = -1;  // a press is started once, however often it is read
    static inline Ref<SwipeInput> instance;
};

}  // namespace game
