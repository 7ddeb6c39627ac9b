/*
 * Checks the geometry that UI images put out, as quads of four vertices, and how canvases batch,
 * reuse and order it. The earlier image tests call Populate on a mesh of their own and compare
 * bounds, area and texture coordinates; the canvas tests step a world and read the last frame, or
 * cast rays at the screen. Sprites are copied into pages of a shared atlas, and the number of draw
 * calls depends on which page each one lands on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using ui_test::RectSpec;

namespace {

// Bounds of every vertex of the mesh.
Rect Bounds(const UiMesh& m) {
    // Start values outside every coordinate used here. An empty mesh would keep them and give a
    // width of -2e9, so the mesh needs at least one vertex.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : m.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Area covered by the mesh's triangles (0,1,2) and (0,2,3) of each quad.
float Area(const UiMesh& m) {
    auto tri = [](Vector2 a, Vector2 b, Vector2 c) {
        // Half the absolute cross product: the winding does not matter, but triangles that overlap
        // are counted twice, so a matching area also speaks against overlaps.
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    float area = 0;
    // Written as q + 3 < size because size - 3 would wrap around for an empty mesh; the area is
    // then 0.
    for (size_t q = 0; q + 3 < m.vertices.size(); q += 4) {
        const auto* v = &m.vertices[q];
        area += tri(v[0].position, v[1].position, v[2].position) +
                tri(v[0].position, v[2].position, v[3].position);
    }
    return area;
}

TEST(Image, FillMethodsCoverTheirShareOfTheRectFromTheirOrigin) {
    testing_support::TestWorld world;
    Canvas* canvas = ui_test::MakeCanvas();
    // With the pivot at the centre, local x runs from -100 to 100 and y from -50 to 50, and the
    // full area is 20000.
    Image* img = ui_test::MakeImage(canvas->transform(), "fill",
                                    RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    img->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        Rect bounds;  // local, pivot at the centre
        float area;
    };
    // A linear fill cuts the rectangle along one axis: End with 0.25 keeps 200 * 0.25 = 50 units,
    // from x = 50 to 100. The radial sweep is measured in the rectangle's proportions, not in true
    // degrees. An eighth therefore ends at the bottom-left corner and covers the triangle 100 * 50
    // / 2 = 2500, where a true 45 degrees would stop at x = -50 and cover 1250.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Start, 0.5f, {-100, -50, 100, 100}, 10000},
        {Image::FillMethod::Horizontal, Image::FillOrigin::End, 0.25f, {50, -50, 50, 100}, 5000},
        {Image::FillMethod::Vertical, Image::FillOrigin::Start, 0.3f, {-100, -50, 200, 30}, 6000},
        {Image::FillMethod::Vertical, Image::FillOrigin::End, 1.0f, {-100, -50, 200, 100}, 20000},
        // A quarter sweep from the bottom, clockwise: the bottom-left quarter.
        {Image::FillMethod::Radial360, Image::FillOrigin::Start, 0.25f, {-100, -50, 100, 50}, 5000},
        {Image::FillMethod::Radial360, Image::FillOrigin::Start, 0.5f, {-100, -50, 100, 100}, 10000},
        {Image::FillMethod::Radial360, Image::FillOrigin::Start, 0.125f, {-100, -50, 100, 50}, 2500},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        // A new mesh for each case, as Bounds and Area take in every vertex they find.
        UiMesh mesh;
        img->Populate(mesh);
        const Rect b = Bounds(mesh);
        const std::string what =
            "method " + std::to_string(static_cast<int>(c.method)) + " amount " + std::to_string(c.amount);
        EXPECT_NEAR(b.x, c.bounds.x, 0.01f) << what;
        EXPECT_NEAR(b.y, c.bounds.y, 0.01f) << what;
        EXPECT_NEAR(b.width, c.bounds.width, 0.01f) << what;
        EXPECT_NEAR(b.height, c.bounds.height, 0.01f) << what;
        EXPECT_NEAR(Area(mesh), c.area, 0.5f) << what;
    }
    // An empty fill gives no quads at all, not quads of zero size.
    img->SetFillAmount(0.0f);
    UiMesh none;
    img->Populate(none);
    EXPECT_EQ(none.quadCount(), 0);
    // The amount is clamped when it is set, so the getter already gives the clamped value.
    img->SetFillAmount(7.0f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
}

// A 9 x 9 sprite with a border of 4: the corners keep 4 units, the middle stretches, and a
// rectangle narrower than both borders shrinks them alike.
TEST(Image, ASlicedImageKeepsItsBorderAndStretchesTheMiddle) {
    testing_support::TestWorld world;
    Canvas* canvas = ui_test::MakeCanvas();
    Image* img = ui_test::MakeImage(canvas->transform(), "panel",
                                    RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}});
    img->type = Image::Type::Sliced;
    img->sprite = Sprite::Create(RgbaImage(9, 9, Color::white), "corners");
    img->sprite->border = Vector4(4.0f);
    const AtlasRegion& region = img->sprite->region;
    // Width of one sprite texel in atlas coordinates, so the checks hold wherever the atlas placed
    // the sprite.
    const float texel = (region.uvMax.x - region.uvMin.x) / 9.0f;
    UiMesh mesh;
    img->Populate(mesh);
    // Three columns by three rows. The centre is quad 4 and so starts at vertex 16; vertices 0 and
    // 2 of a quad are opposite corners.
    ASSERT_EQ(mesh.quadCount(), 9);
    EXPECT_NEAR(Area(mesh), 200.0f * 100.0f, 0.01f);
    // Bottom-left corner first: 4 x 4 units over the sprite's bottom-left 4 x 4 texels.
    const UiVertex* corner = &mesh.vertices[0];
    EXPECT_EQ(corner[2].position - corner[0].position, Vector2(4, 4));
    EXPECT_NEAR(corner[2].uv.x - corner[0].uv.x, 4 * texel, 1e-6f);
    EXPECT_NEAR(corner[0].uv.y, region.uvMax.y, 1e-6f);  // the bottom row of the picture
    // The middle: what is left of the rectangle, over the one texel in the centre.
    const UiVertex* middle = &mesh.vertices[4 * 4];
    // 200 - 4 - 4 = 192 wide and 100 - 4 - 4 = 92 high.
    EXPECT_EQ(middle[2].position - middle[0].position, Vector2(192, 92));
    EXPECT_NEAR(middle[2].uv.x - middle[0].uv.x, texel, 1e-6f);

    // The side borders need 4 + 4 = 8 units but only 6 are there, so both shrink by 6 / 8 to 3.
    // The height still has room, so the top and bottom borders stay at 4, and two columns by three
    // rows leave 6 quads.
    img->rectTransform()->SetSizeDelta({6, 100});
    UiMesh narrow;
    img->Populate(narrow);
    EXPECT_EQ(narrow.quadCount(), 6);  // no middle column
    EXPECT_EQ(narrow.vertices[2].position - narrow.vertices[0].position, Vector2(3, 4));
    EXPECT_NEAR(Area(narrow), 600.0f, 0.01f);

    img->sprite->border = Vector4(0.0f);  // nothing to keep: drawn as a simple image
    UiMesh plain;
    img->Populate(plain);
    EXPECT_EQ(plain.quadCount(), 1);
}

TEST(Image, NativeSizeIsTheSpritesPixelSizeWithTheAnchorsKept) {
    testing_support::TestWorld world;
    Canvas* canvas = ui_test::MakeCanvas();
    // The anchors span a fifth of the parent's width, and the size delta is added to that span. To
    // reach a width of 48 SetNativeSize has to allow for the span, not just store 48 as the delta.
    Image* dot = ui_test::MakeImage(canvas->transform(), "dot",
                                    RectSpec{{0, 0.5f}, {0.2f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 10}});
    dot->sprite = Sprite::Create(RgbaImage(48, 30, Color::red), "dot");
    dot->SetNativeSize();
    EXPECT_EQ(dot->rectTransform()->size(), Vector2(48, 30));
    EXPECT_EQ(dot->rectTransform()->anchorMax(), Vector2(0.2f, 0.5f));
}

TEST(SpriteSheet, CellsAreNumberedRowByRowFromTheTopLeftAndBadInputIsReported) {
    testing_support::TestWorld world;
    RgbaImage img(30, 20);
    img.Fill(10, 0, 10, 10, Color::green);  // cell 1: top row, middle
    img.Fill(0, 10, 10, 10, Color::blue);   // cell 3: bottom row, left
    // Cells are 30 / 3 by 20 / 2, so 10 x 10, and cell i starts at ((i % 3) * 10, (i / 3) * 10):
    // cell 3 at (0, 10).
    auto sheet = SpriteSheet::Create(img, 3, 2, "grid");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->count(), 6);
    auto pixel = [](const Sprite& s, int x, int y) {
        const auto& page = UiAtlas::Shared().page(s.region.page).image;
        // Offsets count from the sprite's corner in its page, so -1 reads the padding just outside
        // it.
        const std::uint8_t* p = page.at(s.region.x + x, s.region.y + y);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(*sheet->Get(1), 5, 5), Color::green);
    EXPECT_EQ(pixel(*sheet->Get(3), 5, 5), Color::blue);
    // Filtered sampling at a sprite's edge can reach one texel beyond it; the repeated edge keeps
    // a neighbour's colour from showing there.
    EXPECT_EQ(pixel(*sheet->Get(3), -1, 5), Color::blue) << "edges are repeated into the padding";
    EXPECT_EQ(sheet->Get(6), nullptr);
    EXPECT_EQ(sheet->Get(-1), nullptr);

    // Bad input gives null and a log entry that names the sheet or the path.
    EXPECT_EQ(SpriteSheet::Create(img, 0, 2, "zero"), nullptr);
    EXPECT_TRUE(world.Logged("SpriteSheet 'zero': a 30x20 picture cannot be cut into 0 columns and 2 rows"));
    EXPECT_EQ(SpriteSheet::Load("/nonexistent/flags.png", 5, 4), nullptr);
    EXPECT_TRUE(world.Logged("/nonexistent/flags.png"));
}

TEST(CanvasBatching, InterleavedLabelsAndImagesOnOnePageDrawInOneBatch) {
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    Canvas* canvas = ui_test::MakeCanvas();
    auto sheet = SpriteSheet::Create(RgbaImage(64, 16, Color::white), 4, 1, "cells");
    for (int i = 0; i < 50; ++i) {
        Image* img = ui_test::MakeImage(canvas->transform(), "img", RectSpec{});
        // Even images have no sprite and odd ones take cell 1 or 3, so plain quads, sheet cells
        // and glyphs alternate in drawing order. A single draw call is possible only if all of
        // them sample the same page.
        if (i % 2) img->sprite = sheet->Get(i % 4);
        auto* label = GameObject::Create("label", canvas->transform())->AddComponent<TextLabel>();
        label->spriteSheet = sheet;
        label->SetText("<sprite=1>x" + std::to_string(i));
    }
    world.Step();
    auto* system = world.engine().FindModule<CanvasSystem>();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->drawCalls(), 1);
    // The images alone make 50 quads, so passing 150 shows that the labels' glyphs and inline
    // sprites are in the mesh too.
    EXPECT_GT(system->lastFrame().mesh().quadCount(), 150);

    // A picture too big for the shared page gets a page of its own, and the batches split there.
    Image* big = ui_test::MakeImage(canvas->transform(), "big", RectSpec{});
    big->sprite = Sprite::Create(RgbaImage(UiAtlas::kPageSize + 8, 8, Color::white), "wide");
    ui_test::MakeImage(canvas->transform(), "after", RectSpec{});
    world.Step();
    // One batch before the wide picture, one for it and one after. The last image shares its page
    // with the first batch but cannot join it without being drawn beneath the picture.
    EXPECT_EQ(system->drawCalls(), 3);
}

// A frame where nothing changed makes no geometry again; a change remakes only the graphics it
// reaches, and a change of the tree (a new image, a disabled one) is seen at the next frame.
TEST(CanvasBatching, OnlyWhatChangedIsMadeAgain) {
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    Canvas* canvas = ui_test::MakeCanvas();
    Image* panel = ui_test::MakeImage(canvas->transform(), "panel", RectSpec{});
    Image* inner = ui_test::MakeImage(panel->transform(), "inner", RectSpec{});
    auto* label = GameObject::Create("label", canvas->transform())->AddComponent<TextLabel>();
    label->SetText("12");
    world.Step();
    // A reference, read again after every step, so it counts on the system keeping one batcher.
    // The vertices below are copied because later frames may overwrite them.
    const CanvasBatcher& frame = world.engine().Module<CanvasSystem>().lastFrame();
    EXPECT_EQ(frame.remade(), 3);
    const std::vector<UiVertex> first = frame.mesh().vertices;

    world.Step();
    EXPECT_EQ(frame.remade(), 0);
    EXPECT_EQ(frame.mesh().vertices.size(), first.size());
    // Comparing bytes covers position, texture coordinates and colour of every vertex at once.
    EXPECT_EQ(std::memcmp(frame.mesh().vertices.data(), first.data(), first.size() * sizeof(UiVertex)), 0);

    struct Change {
        const char* what;
        std::function<void()> make;
        int remade;
    };
    // The changes add up, as nothing is undone between them. Moving the panel remakes two
    // graphics, itself and its child, while the label beside it is kept; the panel's fill does not
    // reach the child, so that counts one.
    const Change changes[] = {
        {"a colour", [&] { inner->color = Color::red; }, 1},
        {"a text", [&] { label->SetText("13"); }, 1},
        {"a fill", [&] { panel->SetFillAmount(0.5f); }, 1},
        {"a parent moved",
         [&] {
             panel->rectTransform()->SetAnchoredPosition({40, 0});
         },
         2},
        {"a size",
         [&] {
             inner->rectTransform()->SetSizeDelta({10, 10});
         },
         1},
    };
    for (const Change& c : changes) {
        c.make();
        world.Step();
        EXPECT_EQ(frame.remade(), c.remade) << c.what;
        // A second step with no change shows that the first one used the change up, and the
        // graphic is not remade in every later frame.
        world.Step();
        EXPECT_EQ(frame.remade(), 0) << c.what;
    }
    // A child follows its parent in the mesh. The half-filled panel is still one quad, vertices 0
    // to 3, so the inner image starts at 4.
    EXPECT_EQ(frame.mesh().vertices[4].color, UiMesh::Pack(Color::red));  // the inner image's quad

    Image* added = ui_test::MakeImage(canvas->transform(), "added", RectSpec{});
    world.Step();
    EXPECT_EQ(frame.remade(), 1);
    EXPECT_EQ(frame.graphics().back(), added);
    inner->SetEnabled(false);
    world.Step();
    // Taking a graphic out leaves the geometry of the others reusable, so nothing is made.
    EXPECT_EQ(frame.remade(), 0);
    EXPECT_EQ(std::count(frame.graphics().begin(), frame.graphics().end(), inner), 0);
    EXPECT_EQ(frame.mesh().quadCount(), 1 + 2 + 1);  // panel, two glyphs, the added image
}

TEST(CanvasOrder, AHigherSortingOrderIsOnTopAndAScaledFlatElementStillCatchesThePointer) {
    testing_support::TestWorld world(1.0 / 60.0, 1080, 1920);
    Canvas* hud = ui_test::MakeCanvas();
    Canvas* menu = ui_test::MakeCanvas();
    Image* under = ui_test::MakeImage(menu->transform(), "menu", RectSpec{});
    Image* over = ui_test::MakeImage(hud->transform(), "hud", RectSpec{});
    // No step is run in this test, so each Raycast has to use the sorting orders and transforms as
    // they are at the call, not those of an earlier frame.
    auto& system = world.engine().Module<CanvasSystem>();
    EXPECT_EQ(system.Raycast({540, 960}), under) << "equal orders: the later canvas is on top";
    hud->sortingOrder = 1;
    EXPECT_EQ(system.Raycast({540, 960}), over);

    // Pulsing scales set z to 0; the rect still maps onto the screen through x and y.
    over->transform()->SetLocalScale(Vector3(2, 2, 0));
    // The square reaches 50 pixels from its centre, so 100 at scale 2: 90 is inside and 110
    // outside. Inverting the full 3D matrix would fail here, as a z scale of 0 makes it singular.
    EXPECT_EQ(system.Raycast({540 + 90, 960}), over);
    EXPECT_EQ(system.Raycast({540 + 110, 960}), nullptr);
    over->transform()->SetLocalScale(Vector3(1, 1, 1));
    over->transform()->SetLocalEulerAngles(Vector3(0, 0, 45));
    // Turned by 45 degrees, the half diagonal 50 * 1.414 = 70.7 lies along x, so 65 is inside. A
    // point (45, 45) from the centre is inside the upright square below, but 45 + 45 = 90 exceeds
    // 70.7, so it is outside the turned one.
    EXPECT_EQ(system.Raycast({540 + 65, 960}), over) << "a rotated square reaches further along its diagonal";
    EXPECT_EQ(system.Raycast({540 + 45, 960 + 45}), under)
        << "and no longer covers the corners of the square below";
}

}  // namespace
