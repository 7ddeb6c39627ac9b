/*
 * Checks small visual components by building each in a headless scene, stepping frames and
 * comparing the resulting transforms, materials and colours. Each test passes a builder to
 * TestWorld::LoadScene, which stores it, so the pointers it fills are usable only after the first
 * step. Capturing locals by reference works because that step happens inside the same test body.
 * Fields changed after the scene is built need a further step before the test looks at their
 * effect, while the material swap is checked right after its call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/visuals/GradientSky.h"
#include "game/visuals/RotateObject.h"
#include "game/visuals/RotationFromNavAgent.h"
#include "game/visuals/Trajectory.h"
#include "game/visuals/TransparentMaterial.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {
// Compares each component on its own with an absolute tolerance, so a failure names the axis that
// is off.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
// A marker prefab with a MeshRenderer, so that the visibility test has something to switch off.
Prefab MarkerTemplate() {
    return {"Marker", [](Transform* parent) {
                auto* go = GameObject::Create("Marker", parent);
                go->AddComponent<MeshRenderer>();
                return go;
            }};
}
}  // namespace

TEST(Trajectory, MarkersDrawAParabolaInTheObjectsOwnSpace) {
    TestWorld world;
    Trajectory* t = nullptr;
    world.LoadScene([&] {
        auto* go = GameObject::Create("Arc");
        go->transform()->SetPosition({10.0f, 1.0f, -3.0f});
        t = go->AddComponent<Trajectory>();
        t->TrajectoryObjectTemplate = MarkerTemplate();
        t->Height = 2.0f;
        t->Width = 5.0f;
    });
    // The steps run the builder and let the component create its markers, which the assertions
    // below index.
    world.Step(2);
    ASSERT_EQ(t->points.size(), 11u);
    Vector3 origin{10.0f, 1.0f, -3.0f};
    // With Width 5 the eleven markers run from x = -5 to x = 5 around the object. The object's
    // offset position shows that they follow its space and not the world origin.
    ExpectNear(t->points[0]->position(), origin + Vector3(-5, 0, 0));
    ExpectNear(t->points[10]->position(), origin + Vector3(5, 0, 0));
    ExpectNear(t->points[5]->position(), origin + Vector3(0, 2, 0));
    // Marker 6 lies at x = 1, so its height is 2 * (1 - (1/5)^2) = 1.92.
    EXPECT_NEAR(t->points[6]->position().y - origin.y, 1.92f, 1e-4f);
    EXPECT_FLOAT_EQ(t->points[3]->localScale().x, 0.3f);

    t->Visible = false;
    world.Step();
    EXPECT_FALSE(t->points[4]->gameObject()->GetComponent<MeshRenderer>()->enabled());
}

TEST(Trajectory, TheMovingObjectRidesTheArcOnceAndAStandstillNeverHangs) {
    TestWorld world;
    Trajectory* t = nullptr;
    Transform* rider = nullptr;
    world.LoadScene([&] {
        t = GameObject::Create("Arc")->AddComponent<Trajectory>();
        t->TrajectoryObjectTemplate = MarkerTemplate();
        t->Height = 0.0f;  // flat: no top to slow down at, and no division by the height
        t->Width = 1.0f;
        t->Speed = 4.0f;
        rider = GameObject::Create("Rider")->transform();
    });
    world.Step(2);
    t->MovingObject = Ref(rider);
    world.Step();
    // A single frame after the rider is set, the index has already moved on to 1.
    EXPECT_EQ(t->_currentIndex, 1);
    // A division by the zero height would show up here as an infinity or NaN.
    EXPECT_TRUE(std::isfinite(rider->position().x));
    // The component drops its reference when the ride ends, so an empty MovingObject marks
    // completion. The limit of 600 frames is ten seconds at the default frame time.
    ASSERT_TRUE(world.StepUntil([&] { return !t->MovingObject; }, 600));
    EXPECT_EQ(t->_currentIndex, -1);

    t->Speed = 0.0f;
    t->MovingObject = Ref(rider);
    world.Step(5);  // one step per frame, whatever the speed
    // At speed zero the rider is still at the first marker after five frames, and the call
    // returning at all shows that no loop waits for progress.
    ExpectNear(rider->position(), t->points[0]->position());
}

TEST(RotationFromNavAgent, TurnsTowardTheDestinationUntilItIsClose) {
    TestWorld world;
    NavMeshAgent* agent = nullptr;
    Transform* body = nullptr;
    world.LoadScene([&] {
        auto* go = GameObject::Create("Walker");
        agent = go->AddComponent<NavMeshAgent>();
        // The agent moves the parent while the component turns the child, so the test reads the
        // position from one and the direction from the other.
        body = GameObject::Create("Body", go->transform())->transform();
        go->AddComponent<RotationFromNavAgent>()->rotationObject = Ref(body);
    });
    world.Step();
    agent->SetDestination({10.0f, 0.0f, 0.0f});
    world.StepSeconds(3.0);
    EXPECT_NEAR(body->forward().x, 1.0f, 1e-3f);
    EXPECT_NEAR(agent->transform()->position().x, 10.0f, 1e-3f);

    // Within 0.1 of the destination, or straight above it: the rotation stays.
    Vector3 before = body->forward();
    // An offset of 0.05 is under the 0.1 limit, and its direction, +z, differs from the current
    // +x, so a wrong turn would be seen.
    agent->SetDestination(agent->transform()->position() + Vector3(0, 0, 0.05f));
    world.Step(5);
    // A purely vertical offset gives no horizontal direction to face.
    agent->SetDestination(agent->transform()->position() + Vector3(0, 5, 0));
    world.Step();
    ExpectNear(body->forward(), before);
}

TEST(Visuals, SpinSwapAndSky) {
    TestWorld world;
    Transform* spinner = nullptr;
    TransparentMaterial* swap = nullptr;
    MeshRenderer* renderer = nullptr;
    GradientSkyBackground* sky = nullptr;
    auto opaque = std::make_shared<Material>("Opaque");
    auto glass = std::make_shared<Material>("Glass");
    world.LoadScene([&] {
        auto* spin = GameObject::Create("Bill")->AddComponent<RotateObject>();
        spin->rotateSpeed = 90.0f;
        spin->rotateVector = {0.0f, 1.0f, 0.0f};
        spinner = spin->transform();
        auto* gate = GameObject::Create("Gate");
        renderer = gate->AddComponent<MeshRenderer>();
        // Two slots, so that checking index 1 below proves the swap reaches past the first
        // material.
        renderer->sharedMaterials = {opaque, opaque};
        swap = gate->AddComponent<TransparentMaterial>();
        swap->transparentMaterial = glass;
        auto* camera = GameObject::Create("Camera");
        sky = camera->AddComponent<GradientSkyBackground>();
        camera->AddComponent<GradientSky>()->gradient = Gradient(Color::black, Color::black);
    });
    world.StepSeconds(1.0);
    // At 90 degrees per second, one second turns forward from +z to +x. The tolerance of 0.05
    // allows about 18 degrees of error, so a frame more or less, 1.5 degrees, does not matter.
    EXPECT_NEAR(spinner->forward().x, 1.0f, 0.05f);
    swap->SetTransparentMaterial();
    EXPECT_EQ(renderer->sharedMaterials[1], glass);
    swap->SetDefaultMaterial();
    EXPECT_EQ(renderer->sharedMaterials[1], opaque);
    // Black at the middle of the background's gradient shows that GradientSky handed its own
    // gradient to the background on the same camera.
    EXPECT_EQ(sky->gradient.Evaluate(0.5f).r, 0.0f);
}
