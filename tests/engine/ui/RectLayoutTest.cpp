/*
 * Checks how anchors, pivots and sizes turn into screen pixels on several screens, and which
 * values must hold when a rectangle is resized, moved, given another parent or another pivot. It
 * also checks the canvas scaler's factor and the conversion between pixels and canvas units. The
 * canvases start with the 1080x1920 reference matched on width, and y grows upward, so the
 * expected numbers can be worked out by hand. Several tests read results right after a setter,
 * without a step, and so require it to act at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/CanvasSystem.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using ui_test::RectSpec;

namespace {

// The tolerance of a hundredth of a pixel covers expected values written with four decimals, such
// as 35.5556.
void ExpectRect(const Rect& expected, const Rect& actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 0.01f) << what;
    EXPECT_NEAR(expected.y, actual.y, 0.01f) << what;
    EXPECT_NEAR(expected.width, actual.width, 0.01f) << what;
    EXPECT_NEAR(expected.height, actual.height, 0.01f) << what;
}

struct ScreenCase {
    const char* name;
    int width, height;
    Rect framed, corner, bottomButton, topBar, nestedHalf;  // expected screen rects in pixels
};

// Reference 1080x1920 matched on width: the portrait phone is at scale 1, the tall phone gets
// more height, the landscape desktop scales by 1920/1080.
const ScreenCase kScreens[] = {
    {"portrait phone",
     1080,
     1920,
     {20, 20, 1040, 1880},
     {870, 1810, 200, 100},
     {390, 50, 300, 80},
     {0, 1800, 1080, 120},
     {870, 1810, 100, 100}},
    {"tall phone",
     1080,
     2400,
     {20, 20, 1040, 2360},
     {870, 2290, 200, 100},
     {390, 50, 300, 80},
     {0, 2280, 1080, 120},
     {870, 2290, 100, 100}},
    {"landscape desktop",
     1920,
     1080,
     {35.5556f, 35.5556f, 1848.8889f, 1008.8889f},
     {1546.6667f, 884.4444f, 355.5556f, 177.7778f},
     {693.3333f, 88.8889f, 533.3333f, 142.2222f},
     {0, 866.6667f, 1920, 213.3333f},
     {1546.6667f, 884.4444f, 177.7778f, 177.7778f}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenCase. Failures then show the screen's name instead of the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayoutAtScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(RectLayoutAtScreen, AnchorsPivotsAndNestingGiveTheseScreenRects) {
    const ScreenCase& sc = GetParam();
    testing_support::TestWorld world(1.0 / 60.0, sc.width, sc.height);
    Canvas* canvas = ui_test::MakeCanvas();
    Transform* root = canvas->transform();
    // Stretched over the whole canvas and 40 units smaller each way, which leaves a margin of 20.
    // On the desktop the scale of 1.7778 makes that margin 35.5556 pixels.
    auto* framed =
        ui_test::MakeRect(root, "framed", RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}});
    // Anchor and pivot are both the top right corner. On the portrait phone the right edge is 1080
    // - 10 = 1070 and the left one 870; the top is 1910 and the bottom 1810.
    auto* corner =
        ui_test::MakeRect(root, "corner", RectSpec{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}});
    // Centred on the bottom edge: x is 540 - 150 = 390 on the phones and 960 - 266.6667 = 693.3333
    // on the desktop.
    auto* bottom =
        ui_test::MakeRect(root, "bottom", RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 80}});
    // The anchors span the full width, so a size delta of 0 in x means full width. In y they meet
    // at the top edge, so 120 is the height itself and the bar hangs down from there.
    auto* bar = ui_test::MakeRect(root, "bar", RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}});
    // Its anchors are fractions of the corner rectangle, not of the screen: half of 200 is 100
    // units wide at the full height of 100.
    auto* half = ui_test::MakeRect(corner->transform(), "half",
                                   RectSpec{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    world.Step();

    ExpectRect(sc.framed, framed->screenRect(), "framed");
    ExpectRect(sc.corner, corner->screenRect(), "corner");
    ExpectRect(sc.bottomButton, bottom->screenRect(), "bottom");
    ExpectRect(sc.topBar, bar->screenRect(), "bar");
    ExpectRect(sc.nestedHalf, half->screenRect(), "half");
    // World positions under a canvas are screen pixels: the corner's pivot is its top-right.
    EXPECT_NEAR(corner->transform()->position().x, sc.corner.xMax(), 0.01f);
    EXPECT_NEAR(corner->transform()->position().y, sc.corner.yMax(), 0.01f);
}

// GoogleTest takes no spaces in a parameter's name, so "tall phone" becomes "tall_phone". The
// names must also stay unique within the suite.
INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutAtScreen, ::testing::ValuesIn(kScreens), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

TEST(RectLayout, AnchoredPositionStaysWhenTheScreenChangesAndFollowsDirectMoves) {
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    Canvas* canvas = ui_test::MakeCanvas();
    auto* corner = ui_test::MakeRect(canvas->transform(), "corner",
                                     RectSpec{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}});
    world.Step();
    // The width stays the same, so matching on width keeps the scale at 1. The top edge rises to
    // 2400 and the pivot, 10 below it, to 2390.
    Screen::SetSize(1080, 2400);
    world.Step();
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
    EXPECT_NEAR(corner->transform()->position().y, 2390.0f, 0.01f);

    // Moving the transform moves the anchored position with it.
    corner->transform()->Translate(Vector3(-5, 0, 0), true);
    EXPECT_NEAR(corner->anchoredPosition().x, -15.0f, 0.01f);
    // The pivot is on the right edge, so that edge lands at 1080 - 100 = 980 at once, with no step
    // in between.
    corner->SetAnchoredPosition(Vector2(-100, -10));
    EXPECT_NEAR(corner->screenRect().xMax(), 980.0f, 0.01f);
}

TEST(RectLayout, SetSizeWithCurrentAnchorsKeepsStretchedAnchorsAndThePivotPoint) {
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    Canvas* canvas = ui_test::MakeCanvas();
    auto* stretched = ui_test::MakeRect(canvas->transform(), "s",
                                        RectSpec{{0.25f, 0}, {0.75f, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    // The size delta is the size minus what the anchors span, here half of 1080. This test never
    // steps, so the new size must be readable straight after the call.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_EQ(stretched->anchorMin(), Vector2(0.25f, 0));
    EXPECT_NEAR(stretched->sizeDelta().x, -40.0f, 0.01f);  // 500 of the 540 the anchors span
    EXPECT_NEAR(stretched->rect().width, 500.0f, 0.01f);
    EXPECT_NEAR(stretched->screenRect().x, 270.0f, 0.01f);  // pivot on the left stays at the anchor

    // The default anchors meet in one point and span nothing, so the size delta equals the size.
    // The height of 100 must survive a change of width.
    auto* dots = ui_test::MakeRect(canvas->transform(), "dots", RectSpec{});
    dots->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 5 * 100.0f);
    EXPECT_EQ(dots->sizeDelta(), Vector2(500, 100));
}

TEST(RectLayout, ReparentingKeepsTheWorldPlaceAndThePivotChangeKeepsTheAnchoredPosition) {
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    Canvas* canvas = ui_test::MakeCanvas();
    // Covers 100 to 500 on both axes, so its centre is at 300.
    auto* panel = ui_test::MakeRect(canvas->transform(), "panel",
                                    RectSpec{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
    auto* item = ui_test::MakeRect(canvas->transform(), "item",
                                   RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    // Passing true keeps the item at 540 on screen, so its anchored position has to be worked out
    // anew against the panel's anchors.
    item->transform()->SetParent(panel->transform(), true);
    EXPECT_NEAR(item->transform()->position().x, 540.0f, 0.01f);
    EXPECT_NEAR(item->anchoredPosition().x, 540.0f - 300.0f, 0.01f);  // from the panel's centre

    // The anchored position now places the lower left corner instead of the centre. The rectangle
    // therefore shifts by half its width: its left edge goes from 515 to 540.
    item->SetPivot(Vector2(0, 0));
    EXPECT_NEAR(item->anchoredPosition().x, 240.0f, 0.01f);
    EXPECT_NEAR(item->screenRect().x, 540.0f, 0.01f);
}

struct ScalerCase {
    Vector2 screen;
    // 0 follows the width, 1 the height, and values between blend the two.
    float match;
    float expected;
};

TEST(RectLayout, ChildBuiltBeforeItsCanvasHasARectStretchesOverTheCanvas) {
    // Half the reference size, so the scale is 0.5 and a full stretch of 1080x1920 units covers
    // 540x960 pixels.
    testing_support::TestWorld w(1.0 / 60.0, 540, 960);
    RectTransform* child = nullptr;
    // Built in one go: the canvas adds its own rectangle only when it wakes, after the child exists.
    w.LoadScene([&] {
        Canvas* canvas = ui_test::MakeCanvas();
        child = ui_test::MakeRect(canvas->transform(), "Dim",
                                  RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    });
    // After this step the canvas has its rectangle, and the child must be measured against it even
    // though it was set up without one.
    w.Step();
    ExpectRect({0, 0, 540, 960}, child->screenRect(), "stretched child");
}

TEST(CanvasScaler, BlendsWidthAndHeightInLogSpace) {
    // At 1920x1080 the ratios to the reference are 1.7778 for the width and 0.5625 for the height.
    // Their logarithms cancel out, so a match of 0.5 gives exactly 1, where a plain average would
    // give 1.17.
    const ScalerCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},    {{540, 960}, 0.0f, 0.5f},      {{1080, 2400}, 1.0f, 1.25f},
        {{1920, 1080}, 0.0f, 1.7778f}, {{1920, 1080}, 1.0f, 0.5625f}, {{1920, 1080}, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        // The scaler is on no game object here: the factor follows from its two fields and the
        // size passed in.
        CanvasScaler s;
        s.referenceResolution = {1080, 1920};
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.expected, 1e-3f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(CanvasScaler, ConvertsPixelsToCanvasUnitsAndRejectsABadReference) {
    testing_support::TestWorld world(1.0 / 60.0, 540, 960);
    Canvas* canvas = ui_test::MakeCanvas();
    // The scale is 0.5, so pixels are divided by it to get units: 270 / 0.5 = 540.
    EXPECT_EQ(canvas->ScreenToCanvas(Vector2(270, 480)), Vector2(540, 960));
    EXPECT_EQ(canvas->CanvasToScreen(Vector2(1080, 1920)), Vector2(540, 960));
    EXPECT_EQ(canvas->rectTransform()->size(), Vector2(1080, 1920));

    // A width of 0 would make the width ratio a division by zero. The factor falls back to 1 and
    // the log names the cause, and both show on the first read after the change.
    canvas->gameObject()->GetComponent<CanvasScaler>()->referenceResolution = {0, 1920};
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_TRUE(world.Logged("reference resolution must be positive"));
}

}  // namespace
