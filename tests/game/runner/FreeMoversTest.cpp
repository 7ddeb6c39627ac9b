/*
 * Checks two ways of moving a character: sideways drags along a spline, and a motor that drives a
 * rigid body. In the first, touches pass through CharacterMotionCotroller and end up as the
 * follower's motion offset, once the mover has a spline and is activated. In the second,
 * CharacterMotor prepares its body and collider at start, and direct calls then set the velocity.
 * Both begin inactive and must be switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/runner/CharacterMotionCotroller.h"
#include "game/runner/CharacterMotor.h"
#include "game/runner/SplineCharacterMover.h"
#include "tests/support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

struct Mover {
    TestWorld world;
    Spline* track = nullptr;
    SplineFollower* follower = nullptr;
    SplineCharacterMover* mover = nullptr;
    CharacterMotionCotroller* controller = nullptr;

    Mover() {
        world.LoadScene([this] {
            auto* level = GameObject::Create("Track");
            track = level->AddComponent<Spline>();
            track->SetPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false);
            auto* runner = GameObject::Create("Runner");
            follower = runner->AddComponent<SplineFollower>();
            // No forward motion, so the tests see only the sideways offset.
            follower->followSpeed = 0.0f;
            mover = runner->AddComponent<SplineCharacterMover>();
            controller = runner->AddComponent<CharacterMotionCotroller>();
        });
        world.Step();
    }
};

}  // namespace

TEST(FreeMovers, DragsJoinTheOffsetOnReleaseWithinTheBorder) {
    Mover m;
    m.mover->ActivateMove(true);  // no spline yet: nothing
    EXPECT_FALSE(m.mover->splineInit);
    // The spline must be set before ActivateMove; the call above without one left splineInit
    // false.
    m.mover->SetSpline(m.track);
    m.mover->ActivateMove(true);

    // 300 px right and released: clamped to 100 on release; then 50 left, held.
    m.world.TouchDown(0, {200, 400});
    m.world.Step();
    m.world.TouchMove(0, {500, 460});
    m.world.Step();
    // The border already applies while the finger is down: 500 - 200 is 300 px, held to 100.
    EXPECT_FLOAT_EQ(m.controller->finalPos.x, 100.0f);
    m.world.TouchUp(0, {500, 460});
    m.world.Step();
    // Release turns the drag into the base from which the next one starts.
    EXPECT_FLOAT_EQ(m.controller->offset.x, 100.0f);
    m.world.TouchDown(1, {300, 300});
    m.world.Step();
    m.world.TouchMove(1, {250, 300});
    m.world.Step();
    // The stored 100 plus a drag of 250 - 300 = -50 gives 50.
    EXPECT_FLOAT_EQ(m.controller->finalPos.x, 50.0f);
    // 50 px become 0.25 units, so 200 px make one unit.
    EXPECT_NEAR(m.follower->motionOffset().x, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(m.follower->motionOffset().y, 0.0f) << "vertical drags never move a frozen y";

    m.mover->ActivateMove(false);
    // Another 250 px to the left, which would move the offset if the mover were still active.
    m.world.TouchMove(1, {0, 300});
    m.world.Step();
    EXPECT_NEAR(m.follower->motionOffset().x, 0.25f, 1e-5f);
    // A negative speed ends up as 0, so the follower does not run backwards.
    m.mover->SetSpeed(-3.0f);
    EXPECT_EQ(m.follower->followSpeed, 0.0f);
}

TEST(FreeMovers, TheMotorDrivesTheBodyAndStartsFrozen) {
    TestWorld world;
    CharacterMotor* motor = nullptr;
    CapsuleCollider* ownCollider = nullptr;
    auto own = std::make_shared<PhysicMaterial>("Rubber");
    world.LoadScene([&] {
        auto* a = GameObject::Create("Walker");
        a->AddComponent<CapsuleCollider>();
        // Without gravity, the velocities read below come from the motor alone.
        a->AddComponent<Rigidbody>()->SetUseGravity(false);
        motor = a->AddComponent<CharacterMotor>();
        auto* b = GameObject::Create("Other");
        ownCollider = b->AddComponent<CapsuleCollider>();
        // Given before the motor is added, to show that it supplies its frictionless material only
        // to a collider that has none.
        ownCollider->SetSharedMaterial(own);
        b->AddComponent<Rigidbody>();
        b->AddComponent<CharacterMotor>();
    });
    world.Step();
    EXPECT_EQ(motor->rb()->constraints(), static_cast<unsigned>(FreezeAll));
    EXPECT_EQ(motor->col()->sharedMaterial()->name, "Frictionless");
    EXPECT_EQ(motor->col()->sharedMaterial()->frictionCombine, PhysicMaterial::Combine::Multiply);
    EXPECT_EQ(ownCollider->sharedMaterial(), own);

    motor->Activate(true);
    // Activation frees the position but keeps rotation locked, so contacts can't tip the body
    // over.
    EXPECT_EQ(motor->rb()->constraints(), static_cast<unsigned>(FreezeRotation));
    Vector3 facing = motor->transform()->forward();
    // A zero direction has no heading, so the body must keep its facing as well as stand still.
    motor->Move(Vector3(0.0f), 5.0f, 10.0f);
    EXPECT_EQ(motor->rb()->velocity(), Vector3(0.0f));
    EXPECT_EQ(motor->transform()->forward(), facing);

    // The target is 0.5 away, within the arrival distance of 1, so the call reports arrival and
    // leaves the body at rest.
    EXPECT_TRUE(motor->MoveTo(motor->transform()->position() + Vector3(0.5f, 0, 0), 5.0f, 10.0f, 1.0f));
    EXPECT_EQ(motor->rb()->velocity(), Vector3(0.0f));
    EXPECT_FALSE(motor->MoveTo(motor->transform()->position() + Vector3(2.0f, 0, 0), 50.0f, 10.0f, 1.0f));
    // From rest, one call adds a single fixed step's share of the 50.
    EXPECT_NEAR(motor->rb()->velocity().x, 50.0f * Time::fixedDeltaTime(), 1e-5f);
    EXPECT_FLOAT_EQ(motor->DistanceToTarget, 2.0f);
}
