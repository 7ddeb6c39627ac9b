#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using ui_test::RectSpec;

namespace {

constexpr int kWidth = 540, kHeight = 960;

std::shared_ptr<Sprite> Disc(int size, Color c) {
    RgbaImage img(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5f - r, y + 0.5f - r) <= r) img.Fill(x, y, 1, 1, c);
    return Sprite::Create(img, "disc");
}

struct Pixels {
    std::vector<std::uint8_t> rgba;  // rows from the top
    // (x, y) in screen pixels with the origin at the bottom-left, as the UI places things.
    Color At(Vector2 p) const {
        const int x = static_cast<int>(p.x), y = kHeight - 1 - static_cast<int>(p.y);
        const std::uint8_t* px = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        return Color::FromBytes(px[0], px[1], px[2], px[3]);
    }
};

void ExpectColor(Color expected, Color actual, const char* what, float tolerance = 0.06f) {
    EXPECT_NEAR(expected.r, actual.r, tolerance) << what;
    EXPECT_NEAR(expected.g, actual.g, tolerance) << what;
    EXPECT_NEAR(expected.b, actual.b, tolerance) << what;
}

Vector2 ToScreen(const Component& c, Vector2 local) {
    Vector3 p = c.transform()->TransformPoint(Vector3(local, 0.0f));
    return Vector2(p.x, p.y);
}

// Draws the frame over `background`, saves it as `file` in the working folder and reads it back.
Pixels Shoot(testing_support::TestWorld& world, Color background, const char* file) {
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    world.engine().RenderOnly();
    Pixels shot{RenderTexture::ReadBoundPixels(0, 0, kWidth, kHeight)};
    EXPECT_EQ(shot.rgba.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    const std::string path = (std::filesystem::current_path() / file).string();
    RgbaImage out;
    out.width = kWidth;
    out.height = kHeight;
    out.pixels = shot.rgba;
    EXPECT_TRUE(out.SavePng(path));
    std::printf("screenshot: %s\n", path.c_str());
    return shot;
}

std::shared_ptr<SpriteSheet> Flags() {
    const char* content = std::getenv("TOLLRACE_CONTENT");
    if (!content) return nullptr;
    auto flags = SpriteSheet::Load(std::string(content) + "/sprites/flags.png", 5, 4);
    return flags && flags->count() == 20 ? flags : nullptr;
}

// Flag 3 has horizontal stripes, orange in the middle and dark blue at the top.
void ExpectFlag3(const Pixels& shot, TextLabel& label) {
    const auto& items = label.layout().items;
    ASSERT_FALSE(items.empty());
    ASSERT_EQ(items[0].kind, TextLayout::Item::Kind::Sprite);
    const Rect flag = items[0].rect;
    ExpectColor(Color::FromBytes(255, 183, 3), shot.At(ToScreen(label, flag.center())), "flag centre", 0.08f);
    ExpectColor(Color::FromBytes(29, 53, 87),
                shot.At(ToScreen(label, {flag.center().x, flag.yMax() - flag.height * 0.2f})),
                "flag top stripe", 0.08f);
}

// A 540x960 offscreen screen and the flags of the content folder.
class CanvasScreenshot : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context) << "no offscreen GL context";
        ASSERT_TRUE(flags) << "the 20 flags of content/sprites/flags.png";
    }

    std::unique_ptr<GlContext> context = GlContext::CreateOffscreen(kWidth, kHeight);
    testing_support::TestWorld world{1.0 / 60.0, kWidth, kHeight};
    std::shared_ptr<SpriteSheet> flags = Flags();
};

TEST_F(CanvasScreenshot, ButtonLabelSpriteTagHalfBarAndJoystickLandWhereTheyShould) {
    const Color background = Color::FromBytes(30, 34, 40), blue = Color::FromBytes(40, 110, 220);
    const Color green = Color::FromBytes(60, 200, 90), trough = Color::FromBytes(70, 70, 70);
    Canvas* canvas = ui_test::MakeCanvas();  // 1080x1920 reference: half scale on this screen
    Transform* root = canvas->transform();

    auto* buttonImage = ui_test::MakeImage(
        root, "PlayButton", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 500}, {600, 160}}, blue);
    buttonImage->gameObject()->AddComponent<Button>();
    auto* caption = GameObject::Create("Caption", buttonImage->transform())->AddComponent<TextLabel>();
    caption->rectTransform()->Stretch();
    caption->SetText("PLAY");
    caption->fontSize = 96;
    caption->alignment = TextAlignment::Center;
    caption->verticalAlignment = VerticalAlignment::Middle;

    auto* nick = GameObject::Create("Nick", root)->AddComponent<TextLabel>();
    nick->rectTransform()->SetSizeDelta({800, 120});
    nick->rectTransform()->SetAnchoredPosition({0, 200});
    nick->spriteSheet = flags;
    nick->SetText("<sprite=3>Rocket");
    nick->fontSize = 80;

    ui_test::MakeImage(root, "Trough",
                       RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {800, 60}}, trough);
    auto* bar = ui_test::MakeImage(
        root, "Fill", RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {800, 60}}, green);
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.5f);

    auto* pad = ui_test::MakeImage(root, "Joystick",
                                   RectSpec{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 400}, {360, 360}},
                                   Color(1, 1, 1, 0.35f));
    pad->sprite = Disc(128, Color::white);
    auto* knob = ui_test::MakeImage(pad->transform(), "Knob",
                                    RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140}},
                                    Color::white);
    knob->sprite = pad->sprite;
    knob->raycastTarget = false;
    pad->gameObject()->AddComponent<Joystick>()->handle = knob->rectTransform();

    // Push the knob to the right, as a finger would.
    world.Step();
    const Vector2 padCentre = ToScreen(*pad, {0, 0});
    world.TouchDown(0, padCentre);
    world.Step();
    world.TouchMove(0, padCentre + Vector2(60, 0));
    world.Step();

    const Pixels shot = Shoot(world, background, "canvas_sample.png");

    auto* system = world.engine().FindModule<CanvasSystem>();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->drawCalls(), 1) << "glyphs, sprites and plain images share one atlas page";

    // The button is blue around its caption and its caption is white.
    const Rect button = buttonImage->rectTransform()->screenRect();
    ExpectColor(blue, shot.At({button.x + 10, button.center().y}), "button edge");
    int white = 0;
    for (int x = static_cast<int>(button.x); x < static_cast<int>(button.xMax()); ++x)
        white += shot.At({static_cast<float>(x), button.center().y}).g > 0.9f;
    EXPECT_GT(white, 15) << "the caption's strokes cross the middle of the button";

    // The sprite tag shows flag 3 before the name.
    ExpectFlag3(shot, *nick);

    // The bar is green up to its middle and bare trough after it.
    const Rect fill = bar->rectTransform()->screenRect();
    ExpectColor(green, shot.At({fill.x + fill.width * 0.25f, fill.center().y}), "filled half");
    ExpectColor(green, shot.At({fill.x + fill.width * 0.49f, fill.center().y}), "just before the middle");
    ExpectColor(trough, shot.At({fill.x + fill.width * 0.51f, fill.center().y}), "just after the middle");
    ExpectColor(trough, shot.At({fill.x + fill.width * 0.75f, fill.center().y}), "empty half");

    // The knob moved right by the drag; the ring shows the background through it.
    const Vector2 knobCentre = ToScreen(*knob, {0, 0});
    EXPECT_NEAR(knobCentre.x - padCentre.x, 60.0f, 0.5f);
    ExpectColor(Color::white, shot.At(knobCentre), "knob");
    ExpectColor(Color::Lerp(background, Color::white, 0.35f), shot.At(padCentre - Vector2(60, 0)), "ring");
    ExpectColor(background, shot.At(padCentre + Vector2(-88, 88)),
                "outside the round pad, inside its square");
}

// A name plate (a yellow backing with a flag and a name) over a box in the 3D view, a second plate
// whose anchor is behind the camera, and a HUD panel over the end of the first plate.
TEST_F(CanvasScreenshot, WorldLabelSitsOverItsObjectUnderTheHudAndOneBehindTheCameraIsHidden) {
    const Color background = Color::FromBytes(30, 34, 40), red = Color::FromBytes(210, 60, 50);
    const Color plateColor = Color::FromBytes(250, 230, 40), hudBlue = Color::FromBytes(40, 110, 220);

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    cameraObject->transform()->SetPosition({0, 2, -6});
    cameraObject->transform()->LookAt({0, 0.5f, 0});
    auto* box = GameObject::Create("Box");
    auto* boxRenderer = box->AddComponent<MeshRenderer>();
    boxRenderer->mesh = MeshBuilder::Box(Vector3(2.0f));
    boxRenderer->SetSharedMaterial(std::make_shared<Material>("box", red, false));
    auto* behind = GameObject::Create("Behind");
    behind->transform()->SetPosition({0, 1, -12});

    auto plate = [&](Transform* anchor, const std::string& text) {
        GameObject* go = WorldLabel::Create(anchor, {0, 1.8f, 0});
        auto* backing = go->AddComponent<Image>();
        backing->color = plateColor;
        backing->rectTransform()->SetSizeDelta({560, 110});
        auto* name = GameObject::Create("Name", go->transform())->AddComponent<TextLabel>();
        name->rectTransform()->Stretch();
        name->spriteSheet = flags;
        name->fontSize = 80;
        name->color = Color::FromBytes(20, 20, 20);
        name->alignment = TextAlignment::Center;
        name->verticalAlignment = VerticalAlignment::Middle;
        name->SetText(text);
        return std::pair{go->GetComponent<WorldLabel>(), name};
    };
    auto [label, name] = plate(box->transform(), "<sprite=3>Rocket");
    auto [hidden, hiddenName] = plate(behind->transform(), "<sprite=7>Behind");
    (void)hiddenName;
    world.Step();
    ASSERT_TRUE(label->visible());
    EXPECT_FALSE(hidden->visible());

    // The HUD panel covers the right end of the plate.
    const Rect plateRect = label->gameObject()->GetComponent<RectTransform>()->screenRect();
    Canvas* hud = ui_test::MakeCanvas();
    auto* panel = ui_test::MakeImage(hud->transform(), "Panel", RectSpec{}, hudBlue);
    panel->rectTransform()->SetSizeDelta({120, 400});
    panel->transform()->SetPosition({plateRect.xMax(), plateRect.center().y, 0});
    world.Step();

    const Pixels shot = Shoot(world, background, "world_labels_sample.png");
    auto* system = world.engine().FindModule<CanvasSystem>();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->drawCalls(), 1) << "the world labels batch with the HUD";

    // The plate sits centred over the anchor point, its flag and name over the yellow backing.
    const Vector3 point = camera->WorldToScreenPoint(Vector3(0, 1.8f, 0));
    EXPECT_NEAR(plateRect.center().x, point.x, 0.5f);
    EXPECT_NEAR(plateRect.center().y, point.y, 0.5f);
    ExpectColor(plateColor, shot.At({plateRect.x + 6, plateRect.center().y}), "plate's left end");
    ExpectFlag3(shot, *name);
    // The box is below the plate; the hidden plate, which would sit over it, is not drawn.
    const Vector3 boxCentre = camera->WorldToScreenPoint(Vector3(0.0f));
    ExpectColor(red, shot.At({boxCentre.x, boxCentre.y}), "box");
    EXPECT_LT(boxCentre.y, plateRect.y);
    ExpectColor(red, shot.At(Vector2(hidden->transform()->position())), "where the hidden plate was left");
    // The HUD draws over the world labels.
    ExpectColor(hudBlue, shot.At({plateRect.xMax() - 10, plateRect.center().y}), "HUD over the plate");
}

}  // namespace
