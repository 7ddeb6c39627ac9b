#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/EnemyArrow.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

// A camera at the origin looking along +Z, the player 10 units ahead of it, and arrows on a canvas
// of one unit per pixel.
struct Arrows {
    TestWorld world;
    Camera* camera = nullptr;
    Transform* player = nullptr;
    EnemyArrow* arrows = nullptr;

    Arrows() {
        world.LoadScene([this] {
            auto* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            camera = cam->AddComponent<Camera>();
            player = GameObject::Create("Player")->transform();
            player->SetPosition({0, 0, 10});
            auto* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            arrows = canvas->AddComponent<EnemyArrow>();
            // Stands in for an arrow prefab: the factory has to supply the RectTransform and the
            // Image, because the tests read the position from one and the colour from the other.
            arrows->arrowTemplate = {"Arrow", [](Transform* parent) {
                                         auto* go = GameObject::Create("Arrow", parent);
                                         go->AddComponent<RectTransform>();
                                         go->AddComponent<Image>();
                                         go->AddComponent<Arrow>();
                                         return go;
                                     }};
        });
        world.Step();
    }
    // A rival whose point projects to these pixels, at the player's depth.
    Arrow* RivalAt(Vector2 pixels, float depth = 10.0f) {
        // Works backwards from pixels to a world point, so that projecting the rival gives the
        // same pixels again, up to rounding.
        auto* rival = GameObject::Create("Rival")->transform();
        rival->SetPosition(camera->ScreenToWorldPoint(Vector3(pixels, depth)));
        return arrows->AddArrow(rival, player, Color(1, 0, 0));
    }
    static Vector2 At(Arrow* a) { return a->gameObject()->GetComponent<RectTransform>()->anchoredPosition(); }
};

}  // namespace

TEST(RivalArrows, ShownOnlyBeyondTheMarginAndKeptInsideTheBorder) {
    Arrows a;
    // The player projects to the middle, (270, 480). This rival is 11 px outside the left edge,
    // past the margin of 10, so its arrow shows: x is pulled in to the border at 80 while y stays
    // at 480. The one at y = 2000 is pulled down to 960 - 80 = 880.
    Arrow* eleven = a.RivalAt({-11.0f, 480.0f});
    Arrow* ten = a.RivalAt({-9.999f, 480.0f});  // 10 px off, short of float round-off
    Arrow* inside = a.RivalAt({300.0f, 500.0f});
    Arrow* above = a.RivalAt({270.0f, 2000.0f});
    a.world.Step();
    EXPECT_TRUE(eleven->gameObject()->activeSelf());
    EXPECT_FALSE(ten->gameObject()->activeSelf()) << "the on-screen test includes its bounds";
    EXPECT_FALSE(inside->gameObject()->activeSelf());
    EXPECT_NEAR(Arrows::At(eleven).x, 80.0f, 0.05f);
    EXPECT_NEAR(Arrows::At(eleven).y, 480.0f, 0.05f);
    EXPECT_NEAR(Arrows::At(above).y, 960.0f - 80.0f, 0.05f);
    EXPECT_EQ(eleven->gameObject()->GetComponent<Image>()->color, Color(1, 0, 0));

    // Left of the player on screen points left; above points up.
    EXPECT_NEAR(eleven->transform()->right().x, -1.0f, 1e-3f);
    EXPECT_NEAR(above->transform()->right().y, 1.0f, 1e-3f);

    // A rival that is switched off hides its arrow but does not remove it: the list still holds
    // all four.
    eleven->Target()->gameObject()->SetActive(false);
    a.world.Step();
    EXPECT_FALSE(eleven->gameObject()->activeSelf());
    EXPECT_EQ(a.arrows->arrows.size(), 4u);
}

TEST(RivalArrows, ARivalBehindTheCameraShowsOnItsOwnSide) {
    Arrows a;
    auto* rival = GameObject::Create("Behind")->transform();
    // A plain perspective divide gives -6 / -5 = 1.2, a positive x, which would put this rival on
    // the right. The sign has to be turned back for points behind the camera.
    rival->SetPosition({-6.0f, 0.0f, -5.0f});  // behind and to the left
    Arrow* arrow = a.arrows->AddArrow(rival, a.player, Color::white);
    a.world.Step();
    ASSERT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_NEAR(Arrows::At(arrow).x, 80.0f, 0.05f) << "the left edge, not mirrored to the right";
}

// The rival's own place on the screen decides: one far up the track but in view needs no arrow,
// although the point 40 units towards it falls elsewhere.
TEST(RivalArrows, ARivalInViewFarAwayHasNoArrow) {
    Arrows a;
    auto* far = GameObject::Create("Far")->transform();
    far->SetPosition(a.camera->ScreenToWorldPoint(Vector3(500.0f, 700.0f, 400.0f)));
    Arrow* arrow = a.arrows->AddArrow(far, a.player, Color::white);
    a.world.Step();
    const Vector3 aimed = arrow->ScreenPosition();
    ASSERT_NE(static_cast<int>(aimed.x), 500) << "the clamped point is not the rival's";
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
}
