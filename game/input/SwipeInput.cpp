/*
 * Turns a press of the pointer into at most one swipe, a direction and a velocity in pixels per
 * second. ReadPointer records the start and end points, DetectSwipe measures the distance between
 * them, and once it is long enough swipeEnded blocks further detection until the next press.
 * Detection runs from Update when autoDetectSwipes is set and on demand from IsSwipingDirection,
 * so it has to bear several runs in one frame.
 */
#include "game/input/SwipeInput.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace game {

namespace {
// The settings a detection uses when the scene has no SwipeInput.
constexpr float kDefaultMinSwipeLength = 0.5f;
}  // namespace

// Searched in order, and the first match wins. A unit swipe of (0.6, 0.8) scores 0.8 against Up
// but 1.4 against UpRight, so a diagonal placed earlier would take swipes that are nearly
// straight.
const std::vector<std::pair<Swipe, Vector2>> SwipeInput::cardinalDirections = {
    {Swipe::Up, CardinalDirection::Up},
    {Swipe::Down, CardinalDirection::Down},
    {Swipe::Right, CardinalDirection::Right},
    {Swipe::Left, CardinalDirection::Left},
    {Swipe::UpRight, CardinalDirection::UpRight},
    {Swipe::UpLeft, CardinalDirection::UpLeft},
    {Swipe::DownRight, CardinalDirection::DownRight},
    {Swipe::DownLeft, CardinalDirection::DownLeft},
};

void SwipeInput::ResetState() {
    OnSwipeDetected.Dispose();
    swipeVelocity = Vector2(0.0f);
    dpcm = 0.0f;
    swipeStartTime = swipeEndTime = 0.0f;
    autoDetectSwipes = swipeEnded = false;
    swipeDirection = Swipe::None;
    firstPressPos = secondPressPos = Vector2(0.0f);
    pressFrame = -1;
    instance.reset();
}

void SwipeInput::Awake() {
    instance = Ref<SwipeInput>(this);
    dpcm = 0.0f;
    Dpcm();
}

void SwipeInput::Update() {
    if (autoDetectSwipes) DetectSwipe();
}

float SwipeInput::Dpcm() {
    if (dpcm <= 0.0f) {
        const float dpi = Screen::dpi();
        // The fallback covers a screen that reports 0, which would make the divisor in DetectSwipe
        // zero.
        dpcm = (dpi != 0.0f ? dpi : defaultDPI) / dpcmFactor;
    }
    return dpcm;
}

bool SwipeInput::IsSwipingDirection(Swipe swipeDir) {
    DetectSwipe();
    return swipeDirection == swipeDir;
}

bool SwipeInput::ReadPointer(bool mouse) {
    const bool trigger = Settings() && Settings()->triggerSwipeAtMinLength;
    const PointerState& p = Input::pointer();
    // Between presses the mouse answers as a mouse does without a press, so a swipe found during
    // a press stays reported; a press belongs to one source only.
    if (!p.down && !p.pressed && !p.released) return mouse && trigger;
    if ((p.id == Input::kMousePointerId) != mouse) return false;
    // Restarting on a second query in the same frame would clear swipeEnded, and a swipe pressed
    // and released within that frame would be reported twice.
    if (p.pressed && pressFrame != Time::frameCount()) {
        pressFrame = Time::frameCount();
        firstPressPos = p.pressPosition;
        swipeStartTime = Time::time();
        swipeEnded = false;
    }
    // A press released in the same frame is measured from its own start.
    if (p.released) {
        secondPressPos = p.position;
        return true;
    }
    if (p.pressed) return false;
    if (trigger) secondPressPos = p.position;
    return trigger;
}

void SwipeInput::DetectSwipe() {
    if (!GetTouchInput() && !GetMouseInput()) {
        swipeDirection = Swipe::None;
        return;
    }
    if (swipeEnded) return;
    const Vector2 currentSwipe = secondPressPos - firstPressPos;
    const float minLength = Settings() ? Settings()->minSwipeLength : kDefaultMinSwipeLength;
    // Pixels over Dpcm: at a Dpcm of 160 the default minimum of 0.5 needs 80 pixels, and exactly
    // 80 passes.
    if (glm::length(currentSwipe) / Dpcm() >= minLength) {
        swipeEndTime = Time::time();
        const float duration = swipeEndTime - swipeStartTime;
        // A press and release in one frame have no duration; the swipe still counts, with zero
        // velocity.
        swipeVelocity = duration > 0.0f ? currentSwipe / duration : Vector2(0.0f);
        swipeDirection = GetSwipeDirByTouch(currentSwipe);
        // Set before the event, so a listener that calls IsSwipingDirection returns early instead
        // of raising it again.
        swipeEnded = true;
        if (OnSwipeDetected.Count() > 0) OnSwipeDetected.Invoke(swipeDirection, swipeVelocity);
        return;
    }
    // A press that may still grow keeps what is reported.
    if (Settings() && Settings()->triggerSwipeAtMinLength) return;
    swipeDirection = Swipe::None;
}

Swipe SwipeInput::GetSwipeDirByTouch(Vector2 currentSwipe) {
    const float length = glm::length(currentSwipe);
    const Vector2 unit = length > 0.0f ? currentSwipe / length : Vector2(0.0f);
    for (const auto& [swipe, direction] : cardinalDirections)
        if (IsDirection(unit, direction)) return swipe;
    return Swipe::None;
}

bool SwipeInput::IsDirection(Vector2 direction, Vector2 cardinalDirection) {
    const bool eight = Settings() && Settings()->useEightDirections;
    // For the straight directions this is the cosine of the angle between the two; a diagonal can
    // reach about 1.41. The setting changes only the threshold: the diagonals are tried either
    // way.
    return glm::dot(direction, cardinalDirection) > (eight ? eightDirAngle : fourDirAngle);
}

}  // namespace game
