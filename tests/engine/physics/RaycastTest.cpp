/*
 * Casts rays from the origin along +z at three objects in a row and checks which one is reported
 * under different masks, distances and trigger settings. The fixture builds the row and steps the
 * world once before each test. Tests then query directly, without a further step, so a moved
 * object has to be picked up by the query itself.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using physics_test::Box;
using physics_test::Sphere;

namespace {

// The surfaces facing the origin lie at z = 2 - 0.5 = 1.5 for the trigger, 5 - 0.5 = 4.5 for the
// near box and 10 - 1 = 9 for the far sphere. The expected distances come from these, so moving or
// resizing an object means updating the cases.
class Raycasts : public ::testing::Test {
protected:
    void SetUp() override {
        w.LoadScene([this] {
            near = Box("near", Vector3(0, 0, 5), Vector3(2, 2, 1), false);
            near->SetLayer(3);
            far = Sphere("far", Vector3(0, 0, 10), 0.5f);
            far->transform()->SetLocalScale(Vector3(2));  // radius 1
            trigger = Box("trigger", Vector3(0, 0, 2), Vector3(2, 2, 1), true);
        });
        w.Step();
    }
    testing_support::TestWorld w;
    GameObject *near = nullptr, *far = nullptr, *trigger = nullptr;
};

TEST_F(Raycasts, ReportNearestHitWithinMaskAndDistance) {
    struct Case {
        std::uint32_t mask;
        float maxDistance;
        QueryTriggerInteraction triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    // Clears only bit 3, the layer given to the near box.
    const std::uint32_t all = Physics::kAllLayers, notNear = ~(1u << 3);
    const Case cases[] = {
        {all, 100, QueryTriggerInteraction::Collide, "trigger", 1.5f},
        {all, 100, QueryTriggerInteraction::Ignore, "near", 4.5f},
        {notNear, 100, QueryTriggerInteraction::Ignore, "far", 9.0f},
        {notNear, 8.9f, QueryTriggerInteraction::Ignore, nullptr, 0},
        {all, 1.0f, QueryTriggerInteraction::Collide, nullptr, 0},
        {0, 100, QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The direction has length 3 on purpose: distances must come back in world units, not in
        // multiples of the direction.
        auto hit = Physics::Raycast(Vector3(0), Vector3(0, 0, 3), c.maxDistance, c.mask, c.triggers);
        SCOPED_TRACE(c.expected ? c.expected : "none");
        // Has to be an assertion that ends the test, since the lines below dereference the hit.
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->gameObject()->name, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at zero and runs along z, so the point's z equals the distance.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(Raycasts, SeeTransformsMovedSinceTheLastStep) {
    // At x = 50 the box is well off the ray. A query using the pose from the last step would still
    // report it at 4.5 instead of the sphere behind it.
    near->transform()->SetPosition(Vector3(50, 0, 5));
    auto hit = Physics::Raycast(Vector3(0), Vector3(0, 0, 1), 100, Physics::kAllLayers,
                                QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), far);
}

// With no direction to normalise, the result is a miss plus a logged error.
TEST_F(Raycasts, ZeroDirectionIsAnError) {
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0)));
    EXPECT_TRUE(w.Logged("direction is zero"));
}

}  // namespace
