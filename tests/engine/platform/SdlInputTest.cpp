/*
 * Feeds hand-made SDL events to the input translator and reads the result from the global Input
 * state. Finger positions are scaled to the drawable size and flipped, because SDL counts y from
 * the top and Input from the bottom. Phases such as began, moved and ended belong to one frame, so
 * the tests call Frame between events to move them on. Mouse events take the same path and can
 * also play a finger.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/platform/SdlInput.h"

using namespace engine;

namespace {

// SDL gives finger positions as fractions of the window, from 0 to 1, with y growing downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the fields must be written through the member that belongs to the
    // type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
    }
    return e;
}

class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        // Input is global and would otherwise carry touches and keys over from the test before.
        Input::Reset();
        in.SetDrawableSize(200, 400);
    }
    void Frame() { Input::BeginFrame(); }
    SdlInput in;
};

}  // namespace

TEST_F(SdlInputTest, TouchesArePixelsFromTheBottomLeftWithPhases) {
    in.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // On a drawable of 200 by 400, x is 0.25 * 200 = 50 and y is 400 - 0.25 * 400 = 300. SDL's
    // finger 77 becomes id 0.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 300));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.Handle(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 0));
    Frame();
    in.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch can be read until the next frame begins, and then it is dropped.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, BadSequencesLeaveNoStuckOrJumpingTouch) {
    // Outside 0..1 is clamped to the edge rather than jumping off screen.
    in.Handle(Finger(SDL_FINGERDOWN, 5, -0.2f, 1.3f));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(0, 0));
    // A second down of the same finger is a move, not a second touch.
    Frame();
    in.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Up and motion of a finger never seen are ignored.
    in.Handle(Finger(SDL_FINGERUP, 999, 0.1f, 0.1f));
    in.Handle(Finger(SDL_FINGERMOTION, 998, 0.1f, 0.1f));
    EXPECT_EQ(Input::touchCount(), 1);
    // Focus lost without an up: the touch is cancelled and gone the frame after.
    in.CancelAll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The next finger starts afresh at id 0.
    in.Handle(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeId) {
    in.Handle(Finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f));
    in.Handle(Finger(SDL_FINGERDOWN, 200, 0.2f, 0.2f));
    in.Handle(Finger(SDL_FINGERUP, 100, 0.1f, 0.1f));
    // The lifted finger's touch leaves the list here. The finger that stayed moves up to index 0
    // but keeps id 1, and the new one is added behind it with the freed id 0. Index and id are
    // therefore not the same thing.
    Frame();
    in.Handle(Finger(SDL_FINGERDOWN, 300, 0.3f, 0.3f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(SdlInputTest, PrimaryButtonPlaysAFingerOnlyWithoutTouchHardware) {
    for (bool emulate : {true, false}) {
        // Each pass starts from an empty state, so nothing from the emulated run can satisfy the
        // second one.
        Input::Reset();
        in.SetMouseAsTouch(emulate);
        in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 100));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        // Mouse positions come in pixels and are only flipped: 400 - 100 = 300.
        EXPECT_EQ(Input::mousePosition(), Vector3(20, 300, 0));
        EXPECT_EQ(Input::touchCount(), emulate ? 1 : 0);
        // One pointer either way; as a finger it carries the finger's id, which the UI uses too.
        EXPECT_TRUE(Input::GetPointerDown());
        EXPECT_EQ(Input::pointer().id, emulate ? 0 : Input::kMousePointerId);
        Frame();
        in.Handle(Mouse(SDL_MOUSEMOTION, 60, 100));
        if (emulate) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
            EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 300));
        }
        Frame();
        in.Handle(Mouse(SDL_MOUSEBUTTONUP, 60, 100));
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_TRUE(Input::GetPointerUp());
        EXPECT_EQ(Input::pointerPosition(), Vector3(60, 300, 0));
        if (emulate) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        }
        Frame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
    // Emulation is on so that a mouse event slipping through would also show up as a touch. SDL
    // marks mouse events it makes from touches with SDL_TOUCH_MOUSEID; taking them as well would
    // count one finger twice.
    in.SetMouseAsTouch(true);
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 100, SDL_TOUCH_MOUSEID));
    in.Handle(Mouse(SDL_MOUSEMOTION, 30, 100, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreIgnored) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    in.Handle(e);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame();
    // A held key sends further down events marked as repeats. They must not count as a new press,
    // yet the key stays held.
    e.key.repeat = 1;
    in.Handle(e);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_q), KeyCode::Q);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_7), KeyCode::Alpha7);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_F12), KeyCode::F12);
}
