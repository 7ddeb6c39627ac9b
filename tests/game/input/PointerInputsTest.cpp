/*
 * Plays touches into a simulated world and checks what the input components report and how objects
 * move in answer. A test builds its scene through Load, subscribes to the component's events,
 * queues touches on the world, and calls Step before it looks at the outcome, since the components
 * see the touches when a frame runs. Two tests also let a sample gun follow the input, so the path
 * from pointer to rotation is covered end to end. The tap and carrying tests log callbacks in the
 * fixture's string list, which makes their order part of the expectation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/JoystickInput.h"
#include "game/input/MovingThingController.h"
#include "game/input/TapInput.h"
#include "tests/game/input/ExampleGuns.h"
#include "tests/support/TestWorld.h"

using namespace game;
using Strings = std::vector<std::string>;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
const Vector2 kCentre{540, 960};

// A full-screen UI element carrying T, over a 1080 x 1920 screen.
template <class T>
T* OnFullScreenImage() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {kWidth, kHeight};
    canvas->AddComponent<Canvas>();
    auto* area = GameObject::Create("Area", canvas->transform());
    auto* rt = area->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the area exactly as large as its
    // parent, so a touch at any pixel falls inside it.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    area->AddComponent<Image>()->color = Color::clear;
    return area->AddComponent<T>();
}

Camera* MainCamera(Vector3 at, Vector3 euler) {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}

// `at` is the centre of the box, so a face lies half of `size` away: a depth of 2 at z = 20 puts
// the near face at z = 19.
BoxCollider* Box(const char* name, Vector3 at, Vector3 size, int layer) {
    auto* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A frame lasts 1/60 s, so Step(120) stands for two seconds.
struct InputsFixture : ::testing::Test {
    testing_support::TestWorld world{1.0 / 60.0, kWidth, kHeight};
    Strings events;

    template <class Build>
    void Load(Build build) {
        world.LoadScene(build);
        world.Step();
    }
};

}  // namespace

TEST_F(InputsFixture, TapsPairEveryDownWithAnUp) {
    TapInput* tap = nullptr;
    Load([&] { tap = GameObject::Create("GameManager")->AddComponent<TapInput>(); });
    tap->OnTapDown.Subscribe(Action<>::Tied(tap, [&] { events.push_back("down"); }));
    tap->OnTapUp.Subscribe(Action<>::Tied(tap, [&] { events.push_back("up"); }));
    // The held state is logged after the step, so callbacks of a frame come before its "held" or
    // "-" in the list.
    auto frame = [&] {
        world.Step();
        events.push_back(tap->IsTapped() ? "held" : "-");
    };

    world.TouchDown(0, {100, 100});
    frame();
    frame();
    world.TouchUp(0, {100, 100});
    frame();
    EXPECT_EQ(events, (Strings{"down", "held", "held", "up", "-"}));

    events.clear();
    world.TouchDown(0, {100, 100});  // a tap within one frame
    world.TouchUp(0, {100, 100});
    frame();
    frame();
    EXPECT_EQ(events, (Strings{"down", "up", "-", "-"}));

    events.clear();
    world.TouchDown(0, {100, 100});  // the held finger lifts while another stays
    world.TouchDown(1, {900, 900});
    frame();
    world.TouchUp(0, {100, 100});
    frame();
    frame();
    // Lifting finger 0 ended the press although finger 1 was down; finger 1 then counted as a new
    // press one frame later. That is why the list has a second "down" before this lift.
    world.TouchUp(1, {900, 900});
    frame();
    EXPECT_EQ(events, (Strings{"down", "held", "up", "-", "down", "held", "up", "-"}));
}

TEST_F(InputsFixture, DragsComeInScreenFractionsAndTurnTheGunWithinItsLimits) {
    ViewportDragInput* drag = nullptr;
    ViewportDragExampleGun* sample = nullptr;
    Load([&] {
        drag = OnFullScreenImage<ViewportDragInput>();
        auto* gun = GameObject::Create("Gun");
        gun->transform()->SetLocalEulerAngles({0, 10, 0});
        sample = GameObject::Create("Sample")->AddComponent<ViewportDragExampleGun>();
        // The reference must be set while the scene is being built, because the sample's Start
        // already reads the gun's angles through it.
        sample->gun = Ref<GameObject>(gun);
    });
    world.Step();

    std::vector<Vector2> deltas;
    Vector2 last{0.0f};
    drag->OnDragPointer.Subscribe(Action<Vector2, Vector2>::Tied(drag, [&](Vector2 d, Vector2 p) {
        deltas.push_back(d);
        last = p;
    }));
    world.TouchDown(0, {500, 960});
    world.Step();
    world.TouchMove(0, {520, 960});
    world.Step();
    world.TouchMove(0, {608, 960});
    world.Step();
    world.TouchUp(0, {608, 960});
    world.Step();
    ASSERT_FALSE(deltas.empty());
    Vector2 sum{0.0f};
    // The moves are 20 and 88 pixels. Summing the deltas keeps the check independent of how many
    // events they arrive in.
    for (Vector2 d : deltas) sum += d;
    EXPECT_NEAR(sum.x, 0.1f, 1e-5f);  // 108 pixels of 1080
    EXPECT_EQ(sum.y, 0.0f);
    EXPECT_NEAR(last.x, 608.0f / kWidth, 1e-5f);
    EXPECT_NEAR(last.y, 0.5f, 1e-5f);

    // The gun starts at a yaw of 10 degrees: it may turn between -35 and 55. The real drag above
    // already turned it by 7 degrees (0.1 of the screen at 70 degrees per screen).
    EXPECT_NEAR(sample->currentAngle.y, 17.0f, 1e-3f);
    struct Step {
        float yawDegrees;  // asked for
        float yaw;         // where the gun's target ends
    };
    // From 17: +28 gives 45; +11 would give 56, past 55, so it is dropped and not clamped; +9
    // gives 54; -84 gives -30; -7 would give -37, past -35, and is dropped; +5 gives -25.
    const Step steps[] = {{28, 45}, {11, 45}, {9, 54}, {-84, -30}, {-7, -30}, {5, -25}};
    for (const Step& s : steps) {
        // Dividing by the sensitivity of 70 cancels the multiplication in OnDrag, so the table can
        // be written in degrees.
        drag->OnDragPointer.Invoke({s.yawDegrees / 70.0f, 0}, kCentre);
        EXPECT_NEAR(sample->currentAngle.y, s.yaw, 1e-3f) << "a step of " << s.yawDegrees;
    }
    drag->OnDragPointer.Invoke({0, 0.1f}, kCentre);  // up: the pitch goes down
    // 70 * 0.1 * 1920 / 1080 is about 12.44 degrees, inside the limit of 45. The height-to-width
    // ratio makes a pixel of vertical drag turn the gun as far as a horizontal one.
    EXPECT_NEAR(sample->currentAngle.x, -70.0f * 0.1f * kHeight / kWidth, 1e-3f);
    // Each frame closes 7/60 of the remaining angle, so after 120 frames practically nothing of it
    // is left.
    world.Step(120);
    const Quaternion target = Quat::Euler(sample->currentAngle);
    EXPECT_LT(Quat::Angle(sample->gun->transform()->localRotation(), target), 0.5f);
}

TEST_F(InputsFixture, TheAimLooksFromTheGunAtWhatThePointerHits) {
    RaycastAimInput* aim = nullptr;
    RaycastAimExampleGun* sample = nullptr;
    Load([&] {
        MainCamera({0, 0, 0}, {0, 0, 0});
        Box("Target", {0, 0, 20}, {4, 4, 2}, 3);
        aim = OnFullScreenImage<RaycastAimInput>();
        // The mask is a bit set: bit 3 selects the layer given to the target box.
        aim->aimLayerMask = 1u << 3;
        auto* gun = GameObject::Create("Gun");
        gun->transform()->SetLocalPosition({0, -1, 0});
        sample = GameObject::Create("Sample")->AddComponent<RaycastAimExampleGun>();
        sample->gun = Ref<GameObject>(gun);
    });
    EXPECT_EQ(aim->LastRotation(), Quat::identity);
    int aims = 0;
    aim->OnAim.Subscribe(Action<Quaternion, Vector3>::Tied(aim, [&](Quaternion, Vector3) { ++aims; }));

    world.TouchDown(0, kCentre);
    world.Step();
    EXPECT_EQ(aims, 1);
    EXPECT_NEAR(aim->LastHit().z, 19.0f, 1e-3f);
    const Vector3 seen = aim->LastRotation() * Vec3::forward;
    // The gun is at y = -1 and the hit at (0, 0, 19), so the direction is (0, 1, 19) and its
    // normalised y is 1 / sqrt(362), about 0.053. Aiming from the camera would give 0.
    EXPECT_NEAR(seen.y, 1.0f / std::sqrt(1.0f + 19.0f * 19.0f), 1e-4f) << "from the gun, a unit below";
    world.Step(120);
    EXPECT_LT(Quat::Angle(sample->gun->transform()->rotation(), aim->LastRotation()), 0.5f);

    world.TouchMove(0, {60, 960});  // dragged off the target: the aim goes to the ray's far end
    world.Step();
    // The count was 1 before the 120 frames with a resting finger, so holding still raised no
    // further aim events.
    EXPECT_EQ(aims, 2);
    // The camera is at the origin, so the length of the hit point is also its distance along the
    // ray.
    EXPECT_NEAR(glm::length(aim->LastHit()), aim->raycastMaxDistance, 1e-2f);
    world.TouchUp(0, {60, 960});
    world.Step();

    // A gun standing exactly at the aimed point has no direction: it keeps its aim, with no NaN.
    const Quaternion before = aim->LastRotation();
    // Pressing the same pixel again yields the same far point, which leaves a zero-length vector
    // from gun to target. The event still fires, but the rotation stays as it was.
    aim->SetGunOffset(aim->LastHit());
    world.TouchDown(0, {60, 960});
    world.Step();
    EXPECT_EQ(aims, 3);
    EXPECT_TRUE(Finite(aim->LastRotation()));
    EXPECT_EQ(aim->LastRotation(), before);
}

TEST_F(InputsFixture, AThingIsCarriedOverThePlaneAndStaysWhenThePointerLeavesIt) {
    MovingThingController* mover = nullptr;
    GameObject* thing = nullptr;
    Load([&] {
        // Looking straight down from 10 units at a 4 x 4 floor with a crate on it.
        Camera* camera = MainCamera({0, 10, 0}, {90, 0, 0});
        mover = camera->gameObject()->AddComponent<MovingThingController>();
        mover->thingsLayer = 1u << 8;
        mover->movingPlaneLayer = 1u << 9;
        // The centre at -0.5 with a height of 1 puts the floor's top at y = 0, and the crate's
        // centre at 0.5 rests it on that surface.
        Box("Floor", {0, -0.5f, 0}, {4, 1, 4}, 9);
        thing = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 8)->gameObject();
    });
    auto record = [&](const char* what) {
        // `what` is captured by value because record has returned by the time the callback runs; a
        // reference to its parameter would dangle.
        return Action<GameObject*>::Tied(mover,
                                         [&, what](GameObject* g) { events.push_back(what + g->name); });
    };
    mover->OnTakeThing.Subscribe(record("take "));
    mover->OnDropThing.Subscribe(record("drop "));

    world.TouchDown(0, kCentre);
    world.Step();
    EXPECT_EQ(events, (Strings{"take Crate"}));
    EXPECT_EQ(mover->currentThing.get(), thing);
    world.TouchMove(0, kCentre + Vector2(100, 0));
    world.Step();
    const Vector3 onFloor = thing->transform()->position();
    EXPECT_GT(onFloor.x, 0.5f);
    // The carried object's position is set to the point hit on the floor, so its centre drops from
    // 0.5 to 0.
    EXPECT_NEAR(onFloor.y, 0.0f, 1e-3f);
    world.TouchMove(0, {1070, 1900});  // past the floor's edge
    world.Step();
    EXPECT_EQ(thing->transform()->position(), onFloor);
    // A miss is reported as the zero vector. The position check above shows that the crate is not
    // sent there.
    EXPECT_EQ(mover->GetTouchPosition(), Vector3(0.0f));
    world.TouchUp(0, {1070, 1900});
    world.Step();
    EXPECT_EQ(events, (Strings{"take Crate", "drop Crate"}));
    EXPECT_FALSE(mover->currentThing);

    events.clear();
    // The press is offset by 100 pixels because the crate still stands where the first carry left
    // it.
    world.TouchDown(0, kCentre + Vector2(100, 0));  // a tap within one frame takes and drops
    world.TouchUp(0, kCentre + Vector2(100, 0));
    world.Step();
    EXPECT_EQ(events, (Strings{"take Crate", "drop Crate"}));

    events.clear();
    world.TouchDown(0, kCentre + Vector2(100, 0));
    world.Step();
    // The crate goes away while it is held, and a frame passes before the finger lifts. The drop
    // callback reads the object's name, so it must not be called for one that is gone.
    Object::Destroy(thing);
    world.Step();
    world.TouchUp(0, kCentre);
    world.Step();
    EXPECT_EQ(events, (Strings{"take Crate"})) << "a destroyed thing is not dropped";
}

// With no stick the direction is zero, so a caller can read it without first checking Joystick()
// for null.
TEST_F(InputsFixture, AJoystickInputWithoutAStickPointsNowhere) {
    JoystickInput* input = nullptr;
    Load([&] { input = GameObject::Create("GameManager")->AddComponent<JoystickInput>(); });
    EXPECT_EQ(input->Joystick(), nullptr);
    EXPECT_EQ(input->Direction(), Vector2(0.0f));
}
