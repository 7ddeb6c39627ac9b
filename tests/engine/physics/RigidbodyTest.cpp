/*
 * Runs small simulated scenes to check how bodies respond to forces, contacts, constraints and
 * materials. Each test builds its objects while loading a scene, advances a world of its own by
 * frames or seconds, then reads poses and velocities. Tolerances are used where the solver settles
 * a result, and exact comparison where a value must not change at all.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using physics_test::Box;
using physics_test::ContactLog;
using physics_test::Sphere;

namespace {

// Expects an object that already has its collider, as Box and Sphere return it.
Rigidbody* Body(GameObject* go, float mass = 1.0f) {
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    return body;
}

TEST(Rigidbody, FlungBodyFallsAndComesToRestOnTheGround) {
    testing_support::TestWorld w;
    Rigidbody* bill = nullptr;
    w.LoadScene([&] {
        Box("ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100), false);
        bill = Body(Box("bill", Vector3(0, 3, 0), Vector3(0.4f, 0.1f, 0.8f), false));
    });
    w.Step();
    bill->AddForce(Vector3(30, 200, -20));
    w.Step(10);
    EXPECT_GT(bill->transform()->position().y, 3.0f) << "flung up first";
    EXPECT_GT(bill->transform()->position().x, 0.0f);
    w.StepSeconds(5.0);
    Vector3 p = bill->transform()->position();
    // Half of the box's 0.1 height, because it should end up lying flat on a surface at y = 0.
    EXPECT_NEAR(p.y, 0.05f, 0.03f) << "rests on the ground's top";
    EXPECT_LT(Vec3::Magnitude(bill->velocity()), 0.05f);
}

TEST(Rigidbody, KinematicBodyIsNotPushed) {
    testing_support::TestWorld w;
    Rigidbody *wall = nullptr, *ball = nullptr;
    w.LoadScene([&] {
        wall = Body(Box("wall", Vector3(0, 0, 5), Vector3(4, 4, 1), false));
        wall->SetIsKinematic(true);
        // Mass 50 at speed 20 makes a hard push, so a wall that could be moved at all would show
        // it.
        ball = Body(Sphere("ball", Vector3(0, 0, 0), 0.5f), 50.0f);
        ball->SetUseGravity(false);
        ball->SetVelocity(Vector3(0, 0, 20));
    });
    w.StepSeconds(1.0);
    EXPECT_EQ(wall->transform()->position(), Vector3(0, 0, 5));
    // The wall's front face is at z = 4.5 and the ball's radius is 0.5, so its centre should stop
    // near 4; unhindered it would reach 20 in this second.
    EXPECT_LT(ball->transform()->position().z, 4.5f) << "the ball did not pass through";
    EXPECT_LT(ball->velocity().z, 1.0f);
}

TEST(Rigidbody, FrozenAxesStayFrozen) {
    testing_support::TestWorld w;
    Rigidbody* body = nullptr;
    w.LoadScene([&] {
        // The tilt makes the contact push sideways as well as up, testing the frozen axes against
        // contact forces and not just against the velocities set below.
        Box("slope", Vector3(0, -1, 0), Vector3(10, 1, 10), false)
            ->transform()
            ->SetEulerAngles(Vector3(0, 0, 30));
        body = Body(Box("crate", Vector3(0, 1, 0), Vector3(1), false));
        body->SetConstraints(FreezePositionX | FreezePositionZ | FreezeRotation);
        body->SetVelocity(Vector3(5, 0, 5));
        body->SetAngularVelocity(Vector3(3, 3, 3));
    });
    w.Step();
    body->AddForce(Vector3(100, 0, 100), ForceMode::Impulse);
    w.StepSeconds(2.0);
    Vector3 p = body->transform()->position();
    // Compared exactly: even a small drift along a frozen axis counts as a failure.
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_LT(p.y, 0.9f) << "y is free: it fell onto the slope";
    EXPECT_LT(Quat::Angle(body->transform()->rotation(), Quat::identity), 1e-3f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step, mass 2, force 10 along x
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// Indexed by the enum's value, so the names must stay in the enum's order, and a new mode needs an
// entry before it is used as a case.
std::string ModeName(const ::testing::TestParamInfo<ForceCase>& info) {
    static const char* const names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    return names[static_cast<int>(info.param.mode)];
}

TEST_P(ForceModes, ChangeVelocityAsTheirUnitsSay) {
    testing_support::TestWorld w(0.02);
    Rigidbody* body = nullptr;
    w.LoadScene([&] {
        body = Body(Sphere("ball", Vector3(0), 0.5f), 2.0f);
        body->SetUseGravity(false);
    });
    w.Step();
    body->AddForce(Vector3(10, 0, 0), GetParam().mode);
    w.Step();
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force divides by mass and acts over the step: 10 / 2 * 0.02 = 0.1. Acceleration ignores mass: 10
// * 0.02 = 0.2. Impulse ignores time: 10 / 2 = 5. VelocityChange ignores both: 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}),
                         ModeName);

TEST(Rigidbody, InterpolatedBodyMovesEveryFrameBetweenSteps) {
    auto positions = [](RigidbodyInterpolation mode) {
        // Frames are shorter than physics steps: with 0.02 s steps, 24 frames span 0.2 s and only
        // about 10 steps, so a pose that isn't interpolated must repeat.
        testing_support::TestWorld w(1.0 / 120.0);
        Rigidbody* body = nullptr;
        w.LoadScene([&] {
            body = Body(Sphere("ball", Vector3(0), 0.5f));
            body->SetUseGravity(false);
            body->SetInterpolation(mode);
            body->SetVelocity(Vector3(10, 0, 0));
        });
        std::vector<float> xs;
        for (int i = 0; i < 24; ++i) {
            w.Step();
            xs.push_back(body->transform()->position().x);
        }
        return xs;
    };
    auto repeats = [](const std::vector<float>& xs) {
        int n = 0;
        // Exact equality is intended: a pose nobody touched between two frames keeps the same
        // bits.
        for (size_t i = 1; i < xs.size(); ++i) n += xs[i] == xs[i - 1];
        return n;
    };
    std::vector<float> smooth = positions(RigidbodyInterpolation::Interpolate);
    EXPECT_GT(repeats(positions(RigidbodyInterpolation::None)), 5) << "without: the pose moves only on steps";
    EXPECT_LE(repeats(smooth), 2) << "with: it moves on nearly every frame";
    for (size_t i = 1; i < smooth.size(); ++i) EXPECT_GE(smooth[i], smooth[i - 1]);
    // 24 frames at 120 per second is 0.2 s, so speed 10 covers 2 units. The tolerance leaves room
    // for an interpolated pose trailing by a step, 10 * 0.02 = 0.2.
    EXPECT_NEAR(smooth.back(), 10.0f * 24 / 120.0f, 0.25f);
}

TEST(Rigidbody, KinematicMovePositionSweepsThroughTriggers) {
    testing_support::TestWorld w(0.02);
    std::vector<std::string> log;
    Rigidbody* body = nullptr;
    w.LoadScene([&] {
        Box("gate", Vector3(0, 0, 3), Vector3(4, 4, 0.2f), true)->AddComponent<ContactLog>(&log);
        body = Body(Sphere("racer", Vector3(0), 0.1f));
        body->SetIsKinematic(true);
    });
    w.Step();
    // The racer, radius 0.1, overlaps the gate only while its centre is between z = 2.8 and 3.2.
    // Neither 0 nor 6 is in that range, so only a sweep along the path can find the contact.
    body->MovePosition(Vector3(0, 0, 6));
    w.Step(2);
    EXPECT_EQ(body->transform()->position(), Vector3(0, 0, 6));
    // One entry exactly: the crossing must not be reported again on the second step.
    EXPECT_EQ(log, (std::vector<std::string>{"gate < racer"}));
}

TEST(Rigidbody, BouncinessOfTheMaterialsDecidesTheRebound) {
    auto reboundHeight = [](float bounciness) {
        testing_support::TestWorld w;
        Rigidbody* ball = nullptr;
        w.LoadScene([&] {
            Box("ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), false);
            auto* go = Sphere("ball", Vector3(0, 2, 0), 0.25f);
            auto bouncy = std::make_shared<PhysicMaterial>("Bouncy");
            bouncy->bounciness = bounciness;
            // Maximum outranks the other modes, so the ground's default material can't lower the
            // ball's bounciness.
            bouncy->bounceCombine = PhysicMaterial::Combine::Maximum;
            go->GetComponent<SphereCollider>()->SetSharedMaterial(bouncy);
            ball = Body(go);
        });
        // The centre drops from 2 to 0.25 before touching, which takes about 0.6 s under ordinary
        // earth gravity. Measuring earlier would count the fall itself as rebound height.
        w.StepSeconds(0.7);  // past the first impact
        float top = 0.0f;
        for (int i = 0; i < 60; ++i) {
            w.Step();
            top = std::max(top, ball->transform()->position().y);
        }
        return top;
    };
    EXPECT_GT(reboundHeight(0.9f), 1.0f);
    // A ball at rest has its centre at 0.25, so 0.35 allows almost no bounce.
    EXPECT_LT(reboundHeight(0.0f), 0.35f);
}

TEST(Rigidbody, BadMassIsRefusedWithAnError) {
    testing_support::TestWorld w;
    w.LoadScene([] {});
    w.Step();
    auto* body = GameObject::Create("b")->AddComponent<Rigidbody>();
    body->SetMass(-1.0f);
    // The refused value leaves the mass a new body starts with in place.
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_TRUE(w.Logged("mass must be greater than 0"));
}

}  // namespace
