/*
 * Replays scripted mouse and touch input frame by frame and compares what a component reads from
 * the pointer during its Update with a written expectation. Each case runs in its own world
 * holding one button and one probe; a frame's input is fed, the world is stepped once, and the
 * probe's copy is compared as text. Frames of a case build on each other, since held fingers and
 * last positions carry over. The button's click count is compared after the last frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// What a component sees of the pointer during its Update.
struct Seen {
    bool down = false, pressed = false, released = false;
    Vector2 position{0.0f}, pressPosition{0.0f};
    // The cases write the mouse as -1 and a finger as its touch id.
    int id = Input::kMousePointerId;
    bool overUI = false;
};

// GCC 12 at -O3 sees an overlapping copy in the inlined std::string insert of "text" + std::string;
// there is none (a false positive of that compiler).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string Describe(const Seen& s) {
    // One string holds the whole state, so a single comparison covers all the fields and a failure
    // prints both sides in full. A false flag prints nothing: the first mouse frame reads "down
    // pressed at (100,200) from (100,200) id -1".
    std::ostringstream out;
    out << (s.down ? "down " : "") << (s.pressed ? "pressed " : "") << (s.released ? "released " : "")
        << "at (" << s.position.x << "," << s.position.y << ") from (" << s.pressPosition.x << ","
        << s.pressPosition.y << ") id " << s.id << (s.overUI ? " over UI" : "");
    return out.str();
}
#pragma GCC diagnostic pop

struct Frame {
    // Runs before the step, so its events belong to the frame that seen describes.
    std::function<void(TestWorld&)> feed;
    Seen seen;
};

struct Case {
    const char* what;
    std::vector<Frame> frames;
    // Stays 0 for cases whose presses all miss the button, which makes them fail on a stray click.
    int clicks = 0;  // of the button
};

const Vector2 kButton{540, 960};  // the centre of a 400 x 400 button on a 1080 x 1920 screen
// These points all lie outside the button, which covers x 340 to 740 and y 760 to 1160, so overUI
// stays false for them.
const Vector2 A{100, 200}, A2{130, 200}, A3{160, 210}, B{800, 300}, B2{820, 320}, B3{850, 320};

// Feeds no event. Such a frame shows that pressed and released last one frame while position,
// press position and id keep their last values.
void Nothing(TestWorld&) {}

// The braces fill Seen in field order: down, pressed, released, position, press position, id, over
// UI.
const Case kCases[] = {
    {"mouse only",
     {{[](TestWorld& w) { w.MouseDown(A); }, {true, true, false, A, A, -1}},
      {[](TestWorld& w) { w.MouseMove(A2); }, {true, false, false, A2, A, -1}},
      {[](TestWorld& w) { w.MouseUp(A3); }, {false, false, true, A3, A, -1}},
      {Nothing, {false, false, false, A3, A, -1}}}},
    {"touch only",
     {{[](TestWorld& w) { w.TouchDown(3, A); }, {true, true, false, A, A, 3}},
      {[](TestWorld& w) { w.TouchMove(3, A2); }, {true, false, false, A2, A, 3}},
      {Nothing, {true, false, false, A2, A, 3}},
      {[](TestWorld& w) { w.TouchUp(3, A3); }, {false, false, true, A3, A, 3}},
      {Nothing, {false, false, false, A3, A, 3}}}},
    {"a finger handover: a release, then the other finger's own press",
     {{[](TestWorld& w) { w.TouchDown(0, A); }, {true, true, false, A, A, 0}},
      {[](TestWorld& w) { w.TouchDown(1, B); }, {true, false, false, A, A, 0}},
      {[](TestWorld& w) {
           // Finger 0 owns the pointer, so this move doesn't show yet. It still counts: when
           // finger 1 takes over two frames later, its press starts at B2, not at B where it went
           // down.
           w.TouchMove(1, B2);
           w.TouchMove(0, A2);
       },
       {true, false, false, A2, A, 0}},
      {[](TestWorld& w) { w.TouchUp(0, A3); }, {false, false, true, A3, A, 0}},
      {Nothing, {true, true, false, B2, B2, 1}},
      {[](TestWorld& w) { w.TouchMove(1, B3); }, {true, false, false, B3, B2, 1}},
      {[](TestWorld& w) { w.TouchUp(1, B3); }, {false, false, true, B3, B2, 1}}}},
    {"a finger lifted and another put down in one frame: the new press waits a frame",
     {{[](TestWorld& w) { w.TouchDown(0, A); }, {true, true, false, A, A, 0}},
      {[](TestWorld& w) {
           // One state has room for one id. This frame therefore ends finger 0 at A2, and the next
           // one opens finger 1 at B.
           w.TouchUp(0, A2);
           w.TouchDown(1, B);
       },
       {false, false, true, A2, A, 0}},
      {Nothing, {true, true, false, B, B, 1}}}},
    {"a press and a release in one frame",
     {{[](TestWorld& w) {
           // down is the state at the end of the frame, so it is false here although pressed is
           // true; code that looks at down alone would miss such a tap.
           w.TouchDown(0, A);
           w.TouchMove(0, A2);
           w.TouchUp(0, A3);
       },
       {false, true, true, A3, A, 0}},
      {Nothing, {false, false, false, A3, A, 0}},
      {[](TestWorld& w) {
           w.MouseDown(B);
           w.MouseUp(B2);
       },
       {false, true, true, B2, B, -1}}}},
    {"the mouse held while a finger goes down: one pointer, the mouse",
     {{[](TestWorld& w) { w.MouseDown(A); }, {true, true, false, A, A, -1}},
      {[](TestWorld& w) { w.TouchDown(0, B); }, {true, false, false, A, A, -1}},
      {[](TestWorld& w) { w.TouchMove(0, B2); }, {true, false, false, A, A, -1}},
      {[](TestWorld& w) { w.MouseUp(A); }, {false, false, true, A, A, -1}},
      {Nothing, {true, true, false, B2, B2, 0}}}},
    {"a press on a button is over the UI in its own frame's Update",
     {{[](TestWorld& w) { w.TouchDown(0, kButton); }, {true, true, false, kButton, kButton, 0, true}},
      {Nothing, {true, false, false, kButton, kButton, 0, true}},
      {[](TestWorld& w) { w.TouchUp(0, kButton); }, {false, false, true, kButton, kButton, 0, true}},
      {Nothing, {false, false, false, kButton, kButton, 0, false}},
      {[](TestWorld& w) { w.TouchDown(0, A); }, {true, true, false, A, A, 0, false}},
      {[](TestWorld& w) { w.TouchUp(0, A); }, {false, false, true, A, A, 0, false}},
      {[](TestWorld& w) {
           // A tap within one frame must click too. With the held touch above that makes two
           // clicks, and the tap at A adds none.
           w.MouseDown(kButton);
           w.MouseUp(kButton);
       },
       {false, true, true, kButton, kButton, -1, true}}},
     2},
};

TEST(Pointer, FollowsOneFingerOrTheMouseAndHandsOverAsANewPress) {
    for (const Case& c : kCases) {
        // The screen has the size of MakeCanvas's default reference, so canvas units equal pixels
        // and the button's centre is kButton.
        TestWorld world(1.0 / 60.0, 1080, 1920);
        // The scene's callbacks write these two by reference while the world steps, and the loop
        // reads them after each step.
        Seen seen;
        int clicks = 0;
        world.LoadScene([&] {
            auto* canvas = ui_test::MakeCanvas();
            auto* image = ui_test::MakeImage(canvas->transform(), "button", {});
            image->rectTransform()->SetSizeDelta({400, 400});
            image->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; }).Detach();
            auto* probe = GameObject::Create("probe")->AddComponent<testing_support::CallRecorder>();
            probe->onUpdate = [&] {
                const PointerState& p = Input::pointer();
                seen = {p.down,
                        p.pressed,
                        p.released,
                        p.position,
                        p.pressPosition,
                        p.id,
                        CanvasSystem::IsPointerOverUI()};
            };
        });
        // One step without input goes first, so the script's first frame is not also the first
        // frame of the scene.
        world.Step();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            c.frames[i].feed(world);
            world.Step();
            EXPECT_EQ(Describe(seen), Describe(c.frames[i].seen)) << c.what << ", frame " << i + 1;
        }
        // The count is read once at the end, so a failure here doesn't tell in which frame a click
        // was lost or added.
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

}  // namespace
