/*
 * Drives touches and the mouse through stepped frames and checks which UI object gets which
 * pointer events, in what order, and how buttons, sliders and joysticks respond. Recorders on two
 * overlapping squares append to one event list shared by the whole process, which has to be
 * cleared before each sequence that is checked. Input is handled when the world steps, so a press,
 * a move and a release each get a step of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using ui_test::RectSpec;

namespace {

// A static inside the function lets recorders write without being handed a list. It outlives each
// world, so the TwoSquares constructor empties it.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

// Takes every pointer event and writes "<object>.<event>".
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Record("Down"); }
    void OnPointerUp(PointerEventData&) override { Record("Up"); }
    void OnPointerClick(PointerEventData&) override { Record("Click"); }
    void OnBeginDrag(PointerEventData&) override { Record("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Record("Drag"); }
    void OnEndDrag(PointerEventData&) override { Record("EndDrag"); }

private:
    void Record(const char* what) { Events().push_back(gameObject()->name + "." + what); }
};

using Strings = std::vector<std::string>;

// Two overlapping squares around the centre of a 1080x1920 screen; "top" is the last sibling.
struct TwoSquares {
    TwoSquares() : world(1.0 / 60.0, 1080, 1920) {
        Events().clear();
        canvas = ui_test::MakeCanvas();
        bottom = ui_test::MakeImage(canvas->transform(), "bottom",
                                    RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
        top = ui_test::MakeImage(canvas->transform(), "top",
                                 RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400}});
        bottom->gameObject()->AddComponent<Recorder>();
        top->gameObject()->AddComponent<Recorder>();
        // Runs one frame before any input, so the tests start from components that are already
        // live.
        world.Step();
    }

    // Ends with the finger lifted, so taps can follow one another with the same touch id.
    void Tap(Vector2 at) {
        world.TouchDown(0, at);
        world.Step();
        world.TouchUp(0, at);
        world.Step();
    }

    // Declared first, so it exists before the canvas and the images are made in it and is
    // destroyed last of the members.
    testing_support::TestWorld world;
    Canvas* canvas;
    Image* bottom;
    Image* top;
    // The screen's centre is x = 540. "bottom" covers x from 340 to 740 and "top", shifted by 100,
    // from 440 to 840, so 560 lies in both and 360 in "bottom" alone.
    const Vector2 overlap{560, 960};  // inside both squares
    const Vector2 bottomOnly{360, 960};
};

// TwoSquares is kept apart from the test fixture because the table test below builds one itself
// for every case.
class PointerEvents : public ::testing::Test, public TwoSquares {};

TEST(PointerHitOrder, TheTopmostRaycastTargetTakesTheTapAndOthersLetItThrough) {
    struct Case {
        const char* what;
        // Takes the squares as an argument, since the table is built before the world of any case
        // exists.
        std::function<void(TwoSquares&)> change;
        const char* receiver;
    };
    const Case cases[] = {
        {"last sibling on top", [](TwoSquares&) {}, "top"},
        {"not a raycast target", [](TwoSquares& f) { f.top->raycastTarget = false; }, "bottom"},
        {"image disabled", [](TwoSquares& f) { f.top->SetEnabled(false); }, "bottom"},
        {"object inactive", [](TwoSquares& f) { f.top->gameObject()->SetActive(false); }, "bottom"},
        {"first sibling moved last", [](TwoSquares& f) { f.bottom->transform()->SetAsLastSibling(); },
         "bottom"},
        {"a label over it (labels let the pointer through by default)",
         [](TwoSquares& f) {
             auto* label = GameObject::Create("label", f.canvas->transform())->AddComponent<TextLabel>();
             label->SetText("over");
             label->rectTransform()->SetSizeDelta({1000, 1000});
         },
         "top"},
        {"a child of the first sibling stays under the last sibling",
         [](TwoSquares& f) {
             ui_test::MakeImage(f.bottom->transform(), "child",
                                RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
         },
         "top"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that one change cannot carry over into the next.
        TwoSquares f;
        c.change(f);
        // Cleared after the change, so that only events of the tap are compared.
        Events().clear();
        f.Tap(f.overlap);
        const std::string r = c.receiver;
        EXPECT_EQ(Events(), (Strings{r + ".Down", r + ".Up", r + ".Click"})) << c.what;
    }
}

TEST_F(PointerEvents, AnImageWithoutHandlersPassesTheEventToItsParent) {
    // The icon is hit first, as a child lies above its parent, but has no handlers. Down and up
    // both climb to "top", which makes them the same target, so the click is sent as well.
    ui_test::MakeImage(top->transform(), "icon",
                       RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    Tap(Vector2(640, 960));  // the icon, at the centre of "top"
    EXPECT_EQ(Events(), (Strings{"top.Down", "top.Up", "top.Click"}));
}

TEST_F(PointerEvents, AClickNeedsTheDownAndTheUpOnTheSameTarget) {
    world.TouchDown(0, bottomOnly);
    world.Step();
    // A move of 200 pixels is past the drag threshold, so BeginDrag and the first Drag come in the
    // same frame. They go to the pressed "bottom", although the finger is now over "top".
    world.TouchMove(0, overlap);
    world.Step();
    world.TouchUp(0, overlap);
    world.Step();
    // The press belongs to "bottom": it hears the up (and the drag), but nobody clicks.
    EXPECT_EQ(Events(),
              (Strings{"bottom.Down", "bottom.BeginDrag", "bottom.Drag", "bottom.Up", "bottom.EndDrag"}));

    Events().clear();
    world.TouchDown(0, bottomOnly);
    world.Step();
    world.TouchMove(0, overlap);
    world.Step();
    world.TouchMove(0, bottomOnly + Vector2(0, 5));
    world.Step();
    world.TouchUp(0, bottomOnly + Vector2(0, 5));
    world.Step();
    // Dragging does not rule out a click: what decides is the object under the finger when it
    // lifts. Here only the last event and the presence of the click are checked, not the whole
    // sequence.
    EXPECT_EQ(Events().back(), "bottom.EndDrag");
    EXPECT_NE(std::find(Events().begin(), Events().end(), "bottom.Click"), Events().end())
        << "coming back to the pressed target before lifting still clicks";
}

TEST_F(PointerEvents, ACanceledTouchDoesNotClickAndTheMouseDrivesThePointerToo) {
    world.TouchDown(0, bottomOnly);
    world.Step();
    Input::TouchCancel(0);  // as a platform reports a lost touch, within the frame
    world.Step(2);
    // The target still hears the up, so it can leave its pressed state, but gets no click even
    // though the finger never left it.
    EXPECT_EQ(Events(), (Strings{"bottom.Down", "bottom.Up"}));

    Events().clear();
    // The position is set before the button, so the press lands on the overlap.
    Input::MouseMove(overlap);
    Input::MouseButton(0, true);
    world.Step();
    Input::MouseButton(0, false);
    world.Step();
    EXPECT_EQ(Events(), (Strings{"top.Down", "top.Up", "top.Click"}));
}

TEST_F(PointerEvents, DragBeginsPastTheThresholdAndEveryMoveIsADrag) {
    auto& router = world.engine().Module<CanvasSystem>().pointers();
    world.TouchDown(0, bottomOnly);
    world.Step();
    EXPECT_TRUE(router.IsPointerOverUI(0));
    world.TouchMove(0, bottomOnly + Vector2(4, 0));  // under the 10 pixel threshold
    world.Step();
    world.TouchMove(0, bottomOnly + Vector2(20, 0));
    world.Step();
    world.TouchMove(0, bottomOnly + Vector2(30, 0));
    world.Step();
    world.TouchUp(0, bottomOnly + Vector2(30, 0));
    world.Step();
    // The move to 4 pixels leaves no event. The one to 20 gives BeginDrag and a Drag, the one to
    // 30 only another Drag. The click comes between the up and the end of the drag, so a handler
    // for it runs while the drag is still open.
    EXPECT_EQ(Events(), (Strings{"bottom.Down", "bottom.BeginDrag", "bottom.Drag", "bottom.Drag", "bottom.Up",
                                 "bottom.Click", "bottom.EndDrag"}));
    // A lifted pointer is over nothing, even though its last position was on a square.
    EXPECT_FALSE(router.IsPointerOverUI(0));
    world.TouchDown(1, Vector2(10, 10));  // bare screen
    world.Step();
    EXPECT_FALSE(router.IsPointerOverUI(1));
}

TEST_F(PointerEvents, AButtonClicksWhenInteractableAndIsTintedWhilePressed) {
    auto* button = top->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; }).Detach();
    world.TouchDown(0, overlap);
    world.Step();
    EXPECT_TRUE(button->pressed());
    // The button shows its state through the tint of the image on its own object.
    EXPECT_EQ(top->tint, button->pressedColor);
    world.TouchUp(0, overlap);
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(top->tint, button->normalColor);

    button->SetInteractable(false);
    // A button that is not interactable keeps its own colour for that state and ignores the tap,
    // so the count stays at 1.
    Tap(overlap);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(top->tint, button->disabledColor);
    // A disabled button component takes no events at all; the image still catches the pointer.
    button->SetInteractable(true);
    button->SetEnabled(false);
    Tap(overlap);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, ASliderFollowsThePressAndTheDragAlongItsArea) {
    auto* rt = ui_test::MakeRect(canvas->transform(), "slider",
                                 RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {800, 60}});
    // The slider's own object has no image. This background fills it and catches the pointer, and
    // the events climb from there to the slider.
    ui_test::MakeImage(rt->transform(), "bg", RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* fill =
        ui_test::MakeRect(rt->transform(), "fill", RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->SetRange(0, 10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); }).Detach();

    // The slider is 800 wide around x = 540, so it runs from 140 to 940. A press 200 in is 200 /
    // 800 = 0.25 of the range 0 to 10, hence 2.5, and the fill's right anchor moves to the same
    // 0.25.
    world.TouchDown(0, Vector2(140 + 200, 130));  // a quarter of the way
    world.Step();
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-3f);
    world.TouchMove(0, Vector2(2000, 140));  // past the end
    world.Step();
    EXPECT_EQ(slider->value(), 10.0f);
    world.TouchUp(0, Vector2(2000, 140));
    world.Step();
    // One call for each new value: lifting at the place of the last move changes nothing and
    // reports nothing.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10.0f}));

    slider->wholeNumbers = true;
    // In whole numbers 3.4 becomes 3, and a value below the range is clamped to its start.
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3.0f);
    slider->SetValue(-5);
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(PointerEvents, AJoystickReportsAClampedDirectionWithADeadZone) {
    auto* pad = ui_test::MakeImage(canvas->transform(), "pad",
                                   RectSpec{{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {300, 300}});
    auto* knob = ui_test::MakeImage(pad->transform(), "knob",
                                    RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    auto* stick = pad->gameObject()->AddComponent<Joystick>();
    stick->handle = knob->rectTransform();
    stick->deadZone = 0.2f;
    // The knob lies above the pad; letting rays through makes the press land on the pad, which
    // carries the joystick.
    knob->raycastTarget = false;

    struct Case {
        Vector2 at;
        Vector2 direction;
    };
    // The direction is (at - (300, 300)) / 150, cut to length 1. At x = 375 that is 75 / 150 =
    // 0.5, which is not rescaled for the dead zone; at x = 320 it is 0.133, below 0.2, and so
    // zero. The point (450, 450) gives (1, 1), which is shortened to 0.7071 each way.
    const Case cases[] = {
        {{375, 300}, {0.5f, 0}},  // half the radius to the right
        {{300, 150}, {0, -1}},    // exactly on the rim below
        {{900, 300}, {1, 0}},     // far outside: length 1
        {{320, 300}, {0, 0}},     // inside the dead zone
        {{450, 450}, {0.7071f, 0.7071f}},
    };
    // One press is held through all the cases, so each case is a move of the same touch.
    world.TouchDown(0, Vector2(300, 300));
    world.Step();
    for (const Case& c : cases) {
        world.TouchMove(0, c.at);
        world.Step();
        EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_LE(glm::length(stick->Direction()), 1.0001f);
    }
    // Depends on the last case: the knob stops on the rim at 150 * 0.7071 = 106.066, though the
    // finger is 150 away along each axis.
    EXPECT_NEAR(knob->rectTransform()->anchoredPosition().x, 106.066f, 0.01f);
    world.TouchUp(0, Vector2(450, 450));
    world.Step();
    // Lifting the finger puts both the direction and the knob back to zero, so nothing keeps
    // steering after the touch ends.
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    EXPECT_EQ(knob->rectTransform()->anchoredPosition(), Vector2(0.0f));
}

}  // namespace
