/*
 * Covers how two materials' values are combined and which material a collider reports before,
 * during and after having one of its own.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicMaterial.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Mode = PhysicMaterial::Combine;

namespace {

// The cases rank the modes Maximum, Multiply, Minimum, Average, and the higher one decides for the
// pair: Average with Multiply gives 0.2 * 0.6 = 0.12, while Multiply with Maximum gives 0.6.
TEST(PhysicMaterial, CombineModesFollowTheirPrecedence) {
    struct Case {
        Mode a, b;
        float expected;  // for 0.2 and 0.6
    };
    const Case cases[] = {
        {Mode::Average, Mode::Average, 0.4f},   {Mode::Minimum, Mode::Average, 0.2f},
        {Mode::Average, Mode::Multiply, 0.12f}, {Mode::Multiply, Mode::Minimum, 0.12f},
        {Mode::Minimum, Mode::Maximum, 0.6f},   {Mode::Maximum, Mode::Multiply, 0.6f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PhysicMaterial::CombineValues(0.2f, c.a, 0.6f, c.b), c.expected, 1e-6f);
        // Swapping value and mode together must not change the result, as the order of two
        // touching colliders carries no meaning.
        EXPECT_NEAR(PhysicMaterial::CombineValues(0.6f, c.b, 0.2f, c.a), c.expected, 1e-6f) << "symmetric";
    }
}

TEST(PhysicMaterial, CollidersShareTheNamedDefaultUntilGivenTheirOwn) {
    testing_support::TestWorld w;
    w.LoadScene([] {});
    w.Step();
    auto* a = GameObject::Create("a")->AddComponent<BoxCollider>();
    auto* b = GameObject::Create("b")->AddComponent<CapsuleCollider>();
    // Compares pointers: colliders of different shapes share one default object, so changing it
    // would affect both.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->name, PhysicMaterial::kDefaultName);
    EXPECT_EQ(std::string(PhysicMaterial::kDefaultName), "Default");

    auto own = std::make_shared<PhysicMaterial>("Frictionless");
    a->SetSharedMaterial(own);
    EXPECT_EQ(a->sharedMaterial()->name, "Frictionless");
    // Null means "back to the shared default", so sharedMaterial still has an object to return.
    a->SetSharedMaterial(nullptr);
    EXPECT_EQ(a->sharedMaterial(), PhysicMaterial::Default());
}

}  // namespace
