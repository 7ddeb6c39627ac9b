/*
 * Checks labels that follow a point in the 3D world: when they show, where and how large, how they
 * fade, how they are ordered by distance and which canvas they share. LabelScene supplies a world,
 * a camera and helpers. Tests change the anchor, camera or label, step the world and then read the
 * label or the last drawn frame. That step is needed because a label's place, scale and visibility
 * are worked out in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"
#include "tests/engine/ui/UiScene.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A 540x960 screen and the main camera at the origin looking along +Z: at 10 units a label shows at
// its own size, and the screen is 6.5 units wide there.
struct LabelScene {
    LabelScene() {
        auto* go = GameObject::Create("Main Camera");
        // Labels without a camera of their own find this one by its tag; one of the cases below
        // takes the tag away to hide the label.
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
    }

    Transform* Anchor(const std::string& name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // A label with a 100x40 picture (50x20 pixels on this screen).
    WorldLabel* Label(Transform* anchor, Vector3 offset = Vector3(0.0f)) {
        // Goes through Create, so the label gets its rectangle and its place on the shared canvas
        // as in real use.
        GameObject* go = WorldLabel::Create(anchor, offset);
        go->AddComponent<Image>();
        go->GetComponent<RectTransform>()->SetSizeDelta({100, 40});
        return go->GetComponent<WorldLabel>();
    }

    Image* Picture(const WorldLabel* label) { return label->gameObject()->GetComponent<Image>(); }
    CanvasSystem& system() { return world.engine().Module<CanvasSystem>(); }
    // Searches the graphics of the last frame. A hidden label must leave that list, not merely
    // report that it is invisible.
    bool Drawn(const WorldLabel* label) {
        const auto& g = system().lastFrame().graphics();
        return std::any_of(g.begin(), g.end(),
                           [&](const Graphic* x) { return x->gameObject() == label->gameObject(); });
    }
    // Positions under a canvas are screen pixels already, so no conversion is needed.
    Vector2 ScreenPosition(const WorldLabel* label) const {
        const Vector3 p = label->transform()->position();
        return Vector2(p.x, p.y);
    }
    // In sibling order, in which later children are drawn on top.
    std::vector<std::string> ChildNames(Transform* parent) const {
        std::vector<std::string> names;
        for (Transform* c : parent->children()) names.push_back(c->gameObject()->name);
        return names;
    }

    // Members are built before the constructor's body runs, so the world exists when the camera
    // object is created.
    testing_support::TestWorld world{1.0 / 60.0, 540, 960};
    Camera* camera = nullptr;
};

TEST(WorldLabel, ShowsOnlyWhileItsAnchorIsAliveActiveInFrontOfTheCameraAndOnScreen) {
    using Change = std::function<void(LabelScene&, Transform * anchor, WorldLabel * label)>;
    // For the cases in which the anchor's position alone decides.
    const Change none = [](LabelScene&, Transform*, WorldLabel*) {};
    struct Case {
        const char* what;
        Vector3 at;
        Change change;
        bool visible;
    };
    // At 10 units one unit is about 540 / 6.5 = 83 pixels. An x of 3.9 is thus about 54 pixels
    // past the right edge, more than the label's half width of 25, so nothing of it is left on
    // screen. At 150 units the scale would be 10 / 150 = 0.067, below the minimum of 0.1.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, none, true},
        {"behind the camera", {0, 0, -10}, none, false},
        {"nearer than the near plane", {0.05f, 0, 0.1f}, none, false},
        {"far off to the left", {-10, 0, 10}, none, false},
        // The point is 13 px past the right edge; the 50 px rectangle around it still shows.
        {"just past the right edge", {3.41f, 0, 10}, none, true},
        {"past the right edge by more than half the label", {3.9f, 0, 10}, none, false},
        {"so far that it would be smaller than minScale", {0, 0, 150}, none, false},
        {"beyond the far plane, at a constant size",
         {0, 0, 50},
         [](LabelScene& s, Transform*, WorldLabel* l) {
             // With a constant size the minimum scale can't hide the label, which leaves the far
             // plane at 40 as the reason.
             l->referenceDistance = 0.0f;
             s.camera->farClipPlane = 40.0f;
         },
         false},
        {"anchor inactive",
         {0, 0, 10},
         [](LabelScene&, Transform* a, WorldLabel*) { a->gameObject()->SetActive(false); },
         false},
        {"anchor's parent inactive",
         {0, 0, 10},
         [](LabelScene& s, Transform* a, WorldLabel*) {
             // The anchor itself stays active here, so a check of its own flag alone would still
             // show the label.
             Transform* parent = s.Anchor("parent", Vector3(0.0f));
             a->SetParent(parent);
             parent->gameObject()->SetActive(false);
         },
         false},
        {"anchor destroyed",
         {0, 0, 10},
         [](LabelScene&, Transform* a, WorldLabel*) { Object::Destroy(a->gameObject()); },
         false},
        {"no main camera",
         {0, 0, 10},
         [](LabelScene& s, Transform*, WorldLabel*) { s.camera->gameObject()->tag = "Untagged"; },
         false},
        {"its own camera looks away",
         {0, 0, 10},
         [](LabelScene&, Transform*, WorldLabel* l) {
             // This camera stands at the origin and looks along -Z, so the anchor is behind it
             // while the main camera still sees it. The label hides because its own camera takes
             // precedence.
             auto* other = GameObject::Create("Side Camera")->AddComponent<Camera>();
             other->transform()->SetEulerAngles({0, 180, 0});
             l->camera = other;
         },
         false},
    };
    for (const Case& c : cases) {
        LabelScene s;
        // Every case starts from a visible label, so a label that never shows can't pass the cases
        // that expect it hidden.
        Transform* anchor = s.Anchor("anchor", {0, 0, 10});
        WorldLabel* label = s.Label(anchor);
        s.world.Step();
        ASSERT_TRUE(label->visible()) << c.what << ": shown before the change";
        anchor->SetPosition(c.at);
        c.change(s, anchor, label);
        s.world.Step();
        EXPECT_EQ(label->visible(), c.visible) << c.what;
        EXPECT_EQ(s.Drawn(label), c.visible) << c.what << ": drawn";
    }
}

TEST(WorldLabel, ShowsAgainWhenItsAnchorComesBack) {
    LabelScene s;
    Transform* anchor = s.Anchor("anchor", {0, 0, 10});
    WorldLabel* label = s.Label(anchor);
    anchor->gameObject()->SetActive(false);
    s.world.Step();
    EXPECT_FALSE(label->visible());
    anchor->gameObject()->SetActive(true);
    // The anchor becomes active and moves behind the camera before the same step, so one reason to
    // hide replaces the other.
    anchor->SetPosition({0, 0, -10});
    s.world.Step();
    EXPECT_FALSE(label->visible()) << "behind the camera";
    anchor->SetPosition({0, 0, 10});
    s.world.Step();
    EXPECT_TRUE(label->visible());
    EXPECT_TRUE(s.Drawn(label));
}

// Moves its object in LateUpdate, as a camera that follows the player does.
class LateMover final : public Component {
public:
    void LateUpdate() override { transform()->Translate(Vector3(0.5f, 0.25f, 0.0f), true); }
};

TEST(WorldLabel, FollowsAnAnchorPointAndACameraThatMovedInLateUpdateInTheSameFrame) {
    LabelScene s;
    // The camera moves after the Updates of the frame, so a label placed any earlier would miss
    // that move.
    s.camera->gameObject()->AddComponent<LateMover>();
    Transform* anchor = s.Anchor("anchor", {1, -1, 12});
    WorldLabel* label = s.Label(anchor, {0, 2, 0});
    for (int frame = 0; frame < 3; ++frame) {
        // The anchor comes one unit nearer per frame, giving depths of 11, 10 and 9, so position
        // and depth both change each time.
        anchor->Translate(Vector3(0.0f, 0.0f, -1.0f), true);
        s.world.Step();
        // Worked out after the step, from where the camera ended up. A label that lagged by one
        // camera move would be about 40 pixels off, far beyond the tolerance.
        const Vector3 expected = s.camera->WorldToScreenPoint(anchor->position() + Vector3(0, 2, 0));
        EXPECT_NEAR(s.ScreenPosition(label).x, expected.x, 0.01f) << "frame " << frame;
        EXPECT_NEAR(s.ScreenPosition(label).y, expected.y, 0.01f) << "frame " << frame;
        EXPECT_NEAR(label->depth(), expected.z, 1e-4f);
    }
}

TEST(WorldLabel, ScalesWithDistanceWithinItsLimitsAndFadesBeforeItHides) {
    struct Case {
        float depth, referenceDistance, scale, fade;
    };
    // The scale is the reference distance over the depth, at most 1.5. The fade runs from 1 at a
    // scale of 0.2 down to 0 at 0.1: at depth 75 the scale is 0.1333, and (0.1333 - 0.1) / 0.1
    // gives 0.333.
    const Case cases[] = {
        {5, 10, 1.5f, 1},           // 2x would be too big: maxScale
        {10, 10, 1, 1},             // its own size at the reference distance
        {20, 10, 0.5f, 1},          //
        {50, 10, 0.2f, 1},          // twice minScale: still opaque
        {75, 10, 0.1333f, 0.333f},  // fading toward minScale
        {75, 0, 1, 1},              // constant size, never faded
    };
    for (const Case& c : cases) {
        LabelScene s;
        WorldLabel* label = s.Label(s.Anchor("anchor", {0, 0, c.depth}));
        label->referenceDistance = c.referenceDistance;
        // A picture that is not fully opaque shows whether the fade multiplies its alpha or
        // replaces it.
        s.Picture(label)->color = Color(1, 1, 1, 0.8f);
        s.world.Step();
        ASSERT_TRUE(label->visible()) << c.depth;
        EXPECT_NEAR(label->transform()->localScale().x, c.scale, 1e-3f) << c.depth;
        EXPECT_NEAR(label->fade(), c.fade, 1e-3f) << c.depth;
        const auto& vertices = s.system().lastFrame().mesh().vertices;
        // The label's single quad is all that is drawn, so vertex 0 belongs to it.
        ASSERT_EQ(vertices.size(), 4u);
        // The alpha is in the top eight bits of the packed colour. At depth 75 it is 0.8 * 0.333 *
        // 255, about 68; the tolerance of 1 covers rounding to a byte.
        EXPECT_NEAR(static_cast<float>(vertices[0].color >> 24), 0.8f * c.fade * 255.0f, 1.0f)
            << c.depth << ": the picture's own transparency times the fade";
        // The rectangle on screen is the label's own (50x20 pixels here) times the scale.
        EXPECT_NEAR(label->gameObject()->GetComponent<RectTransform>()->screenRect().width, 50.0f * c.scale,
                    0.01f);
    }
}

TEST(WorldLabel, NearerLabelsDrawAndTakeThePointerOnTopWhileOtherChildrenKeepTheirPlaces) {
    LabelScene s;
    WorldLabel* a = s.Label(s.Anchor("a", {0, 0, 5}));
    WorldLabel* b = s.Label(s.Anchor("b", {0, 0, 20}));
    Transform* layer = a->transform()->parent();
    // The plain image lies over the centre too, so it is kept from taking the pointer there.
    ui_test::MakeImage(layer, "plain", ui_test::RectSpec{})->raycastTarget = false;
    WorldLabel* c = s.Label(s.Anchor("c", {0, 0, 10}));
    ASSERT_EQ(s.ChildNames(layer), (std::vector<std::string>{"a label", "b label", "plain", "c label"}));
    // All three anchors are on the camera's axis, so the labels overlap at the middle of the
    // screen and their order decides who is hit.
    const Vector2 centre(270, 480);

    s.world.Step();
    // The labels are sorted from far to near, b at 20, c at 10 and a at 5, but only among the
    // places that labels held. The plain image stays third.
    EXPECT_EQ(s.ChildNames(layer), (std::vector<std::string>{"b label", "c label", "plain", "a label"}));
    EXPECT_EQ(s.system().Raycast(centre), s.Picture(a));

    // Seen from the other end the order turns round.
    s.camera->transform()->SetPosition({0, 0, 25});
    // From z 25 looking back, the depths are 20 for a, 15 for c and 5 for b.
    s.camera->transform()->SetEulerAngles({0, 180, 0});
    s.world.Step();
    EXPECT_EQ(s.ChildNames(layer), (std::vector<std::string>{"a label", "c label", "plain", "b label"}));
    EXPECT_EQ(s.system().Raycast(centre), s.Picture(b));

    // A hidden label takes no pointer, however near it was.
    b->anchor->gameObject()->SetActive(false);
    s.world.Step();
    // With b hidden, c at 15 is nearer than a at 20.
    EXPECT_EQ(s.system().Raycast(centre), s.Picture(c));
}

TEST(WorldLabel, CreateSharesOneCanvasPerSceneDrawnBelowEveryOther) {
    LabelScene s;
    s.world.LoadScene([] {});
    s.world.Step();  // a scene is loaded, so the next load unloads what follows
    Canvas* hud = ui_test::MakeCanvas();
    // A very low order, to show that the labels' canvas goes below even this one.
    hud->sortingOrder = -1000;
    GameObject* first = WorldLabel::Create(s.Anchor("bot", {0, 0, 10}), {0, 1, 0});
    // A label may be created without an anchor. It still joins the shared canvas and stays hidden.
    GameObject* second = WorldLabel::Create(nullptr, {});
    EXPECT_EQ(first->name, "bot label");
    EXPECT_EQ(first->GetComponent<WorldLabel>()->offset, Vector3(0, 1, 0));
    ASSERT_TRUE(first->GetComponent<RectTransform>());
    Transform* layer = first->transform()->parent();
    ASSERT_TRUE(layer);
    EXPECT_EQ(second->transform()->parent(), layer);
    auto* canvas = layer->gameObject()->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    s.world.Step();
    EXPECT_FALSE(second->GetComponent<WorldLabel>()->visible()) << "no anchor";
    const auto canvases = s.system().canvases();
    // Two labels and the HUD make two canvases, so the labels share one. The check is fatal
    // because the list is indexed next.
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0], canvas);
    EXPECT_EQ(canvases[1], hud);

    // The canvas goes with its scene; the next scene gets a fresh one.
    const Ref<Canvas> old(canvas);
    s.world.LoadScene([] {});
    s.world.Step();
    EXPECT_FALSE(old);
    // Must not hand out the canvas that went with the old scene, so its parent is checked for a
    // live one.
    GameObject* next = WorldLabel::Create(nullptr, {});
    ASSERT_TRUE(next->transform()->parent());
    EXPECT_TRUE(next->transform()->parent()->gameObject()->GetComponent<Canvas>());
}

}  // namespace
