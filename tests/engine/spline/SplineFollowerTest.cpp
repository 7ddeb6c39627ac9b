/*
 * Runs a SplineFollower in a small test world and compares its object's pose with the spline.
 * Build loads a scene with the spline on one object and the follower on another, applies the
 * test's setup, then steps one frame; tests go on from there by calling setters or stepping
 * further. ExpectPlaced works out the expected pose from the spline, the follower's percent and
 * its two offsets. Two switches decide who moves the object: follow lets frames carry it along,
 * and a disabled follower leaves it alone altogether.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineCurveCache.h"
#include "engine/spline/SplineFollower.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A hundred units along z, so with the level at the origin z is percent times 100.
const std::vector<Vector3> kStraight{{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
const std::vector<Vector3> kBends{{0, 0, 0}, {0, 0, 40}, {30, 0, 70}, {30, 0, 120}, {-10, 0, 150}};
// The first point is not repeated; passing closed adds the side back to it.
const std::vector<Vector3> kLoop{{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}};

// Prints both points on failure, since gtest would show just the distance between them.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(a, b), tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// A level object with a track and a racer with a follower on it, after the scene's first frame.
class SplineFollowerTest : public ::testing::Test {
protected:
    // May be called again within a test. track and follower then refer to the new scene's objects,
    // so anything read from them earlier belongs to the old scene.
    void Build(const std::vector<Vector3>& points, bool closed,
               const std::function<void(SplineFollower&)>& setup = {}) {
        // The callback captures by reference, and some tests pass temporary point lists, so it has
        // to run before Build returns.
        world.LoadScene([&] {
            auto* level = GameObject::Create("Level");
            Spline* s = level->AddComponent<Spline>();
            s->SetPoints(points, closed);
            auto* f = GameObject::Create("Racer")->AddComponent<SplineFollower>();
            f->SetSpline(s);
            // Runs after the spline is assigned but before the first frame, which is when
            // startPosition is taken. The check is needed because calling an empty std::function
            // throws.
            if (setup) setup(*f);
            track = s;
            follower = f;
        });
        world.Step();
    }
    Transform* racer() { return follower->transform(); }
    // Where the follower's object must be for its percent and offsets.
    void ExpectPlaced() {
        const SplineSample s = track->Evaluate(follower->percent());
        ExpectNear(racer()->position(), s.Offset(follower->motionOffset()));
        // The offset is multiplied on the right, so it turns the object about the track's own axes
        // at that point; the other order would turn it about the world's.
        const Quaternion want = s.rotation() * Quat::Euler(follower->rotationOffset());
        EXPECT_LT(Quat::Angle(racer()->rotation(), want), 0.01f);
    }

    // Declared before the two references, so it is destroyed after them.
    testing_support::TestWorld world;
    Ref<Spline> track;
    Ref<SplineFollower> follower;
};

TEST_F(SplineFollowerTest, FollowsAtItsSpeedInWorldUnitsAlongTheArc) {
    Build(kBends, false, [](SplineFollower& f) {
        f.followSpeed = 6.0f;
        f.startPosition = 0.1;
    });
    // Read after Build, so whatever the first frame did is left out of the measurement.
    const float before = follower->distance();
    world.Step(60);
    // One deltaTime stands for all 60 frames, which relies on the test world's frames being
    // equally long.
    EXPECT_NEAR(follower->distance() - before, 6.0f * 60 * Time::deltaTime(), 1e-3f);
    ExpectPlaced();
}

TEST_F(SplineFollowerTest, StopsAtTheEndOfAnOpenSplineAndGoesRoundAClosedOne) {
    Build(kBends, false, [](SplineFollower& f) { f.followSpeed = 100.0f; });
    // The control points are about 182 apart in total, measured straight, and these frames have to
    // carry the racer past that.
    world.Step(300);
    EXPECT_EQ(follower->percent(), 1.0);
    ExpectNear(racer()->position(), kBends.back());
    // Reaching the end stops the movement but does not switch following off.
    EXPECT_TRUE(follower->follow);

    Build(kLoop, true, [](SplineFollower& f) {
        f.followSpeed = 40.0f;
        f.startPosition = 0.9;
    });
    const double start = follower->percent();
    world.Step(30);
    const double travelled = 40.0 * 30 * Time::deltaTime() / track->length();
    // Subtracting 1 assumes that the racer passes the seam exactly once: from about 0.9 it has to
    // travel more than a tenth of a lap and less than 1.1 laps.
    EXPECT_NEAR(follower->percent(), start + travelled - 1.0, 1e-5);
    ExpectPlaced();
}

TEST_F(SplineFollowerTest, StartPositionIsTakenOnTheFirstFrameUnlessMovedBefore) {
    // With follow off the first frame places the object without moving it on, so the percent can
    // be compared exactly.
    Build(kStraight, false, [](SplineFollower& f) {
        f.follow = false;
        f.startPosition = 0.3;
    });
    EXPECT_EQ(follower->percent(), 0.3);
    ExpectNear(racer()->position(), {0, 0, 30});

    Build(kStraight, false, [](SplineFollower& f) {
        f.follow = false;
        f.startPosition = 0.3;
        // An explicit move before the first frame wins over startPosition, so the racer stands at
        // z = 60, not 30.
        f.SetPercent(0.6);
    });
    EXPECT_EQ(follower->percent(), 0.6);
    ExpectNear(racer()->position(), {0, 0, 60});
}

TEST_F(SplineFollowerTest, WhileFollowingOffsetsPlaceAtOnce) {
    Build(kBends, false, [](SplineFollower& f) { f.startPosition = 0.5; });
    // No frame is stepped before the check, so the setter itself has to move the object.
    follower->SetMotionOffset({2.0f, 1.0f});
    ExpectPlaced();
    // The dot product with right picks out the sideways part; the upward offset of 1 is square to
    // it and adds nothing.
    EXPECT_NEAR(glm::dot(racer()->position() - track->EvaluatePosition(follower->percent()),
                         track->Evaluate(follower->percent()).right),
                2.0f, 1e-4f);
    follower->SetRotationOffset({0.0f, 90.0f, 0.0f});
    ExpectPlaced();
    // A quarter turn about up points the object's forward along the track's right.
    ExpectNear(racer()->forward(), track->Evaluate(follower->percent()).right);
}

TEST_F(SplineFollowerTest, WhileNotFollowingOffsetsWaitForTheNextPlacement) {
    Build(kBends, false, [](SplineFollower& f) { f.follow = false; });
    follower->SetPercent(0.5);
    ExpectPlaced();
    const Vector3 at = racer()->position();
    follower->SetMotionOffset({2.0f, 1.0f});
    follower->SetRotationOffset({0.0f, 90.0f, 0.0f});
    EXPECT_EQ(racer()->position(), at);
    world.Step(5);  // not following: frames leave it where it is
    EXPECT_EQ(racer()->position(), at);
    follower->SetDistance(20.0f);  // an explicit move places with both offsets
    EXPECT_NEAR(follower->distance(), 20.0f, 1e-4f);
    ExpectPlaced();
    ExpectNear(racer()->forward(), track->Evaluate(follower->percent()).right);

    follower->SetMotionOffset({-1.0f, 0.0f});
    follower->follow = true;  // resuming applies it
    world.Step();
    ExpectPlaced();
    // Measured at the percent after the frame, because resuming also moves the follower on.
    EXPECT_NEAR(glm::dot(racer()->position() - track->EvaluatePosition(follower->percent()),
                         track->Evaluate(follower->percent()).right),
                -1.0f, 1e-4f);
}

// The player leaves the flyer: following went off at the take-off, the flyer carried the object far
// ahead, the runner writes its centred offset and then comes back onto the track from where it is.
TEST_F(SplineFollowerTest, AnOffsetWrittenWhileNotFollowingDoesNotPullTheObjectBack) {
    Build(kStraight, false, [](SplineFollower& f) {
        f.startPosition = 0.1;
        f.SetMotionOffset({3.0f, 0.0f});
    });
    follower->follow = false;
    const Vector3 landed = racer()->position() + Vec3::forward * 60.0f;
    racer()->SetPosition(landed);
    // The follower's percent is still the one from before the jump, so placing the object now
    // would drag it 60 units back.
    follower->SetMotionOffset({0.0f, 0.0f});
    EXPECT_EQ(racer()->position(), landed);
    follower->follow = true;
    // No frame may run between switching follow on and this call, or it would place the object
    // from the old percent. Projection drops the sideways 3, and the zero offset puts the racer on
    // the centre line.
    follower->SetPercent(track->Project(racer()->position()));
    ExpectNear(racer()->position(), {0, 0, landed.z});
    world.Step();
    EXPECT_GT(racer()->position().z, landed.z);  // and runs on from there
}

TEST_F(SplineFollowerTest, ADisabledFollowerLeavesItsObjectAloneUntilEnabledAgain) {
    Build(kStraight, false, [](SplineFollower& f) { f.SetPercent(0.2); });
    follower->SetEnabled(false);
    const Vector3 at = racer()->position();
    // Both values are stored while disabled and take effect on enabling.
    follower->SetMotionOffset({3.0f, 0.0f});
    follower->SetPercent(0.7);
    world.Step(10);
    EXPECT_EQ(racer()->position(), at);
    // With follow off and no frame stepped afterwards, it is enabling alone that places the
    // object, at 3 to the side and z = 0.7 * 100 = 70.
    follower->follow = false;
    follower->SetEnabled(true);
    ExpectNear(racer()->position(), {3, 0, 70});
}

TEST_F(SplineFollowerTest, ReassigningTheSplineKeepsTheObjectSoItCanBeReprojected) {
    // The way a racer comes back onto the track from wherever it is.
    Build(kBends, false, [](SplineFollower& f) {
        f.follow = false;
        f.SetPercent(0.2);
    });
    const Vector3 away = track->Evaluate(0.7).Offset({4.0f, 0.0f});
    racer()->SetPosition(away);
    // The follower still holds percent 0.2, so placing the object on assignment would throw it
    // back there and lose the position to project.
    follower->SetSpline(track.get());
    EXPECT_EQ(racer()->position(), away);
    follower->SetPercent(track->Project(racer()->position()));
    EXPECT_NEAR(follower->percent(), 0.7, 1e-4);
    ExpectNear(follower->result().position, track->EvaluatePosition(0.7));
}

TEST_F(SplineFollowerTest, TheSplineFollowsItsObjectIntoWorldSpace) {
    Build(kStraight, false, [](SplineFollower& f) { f.follow = false; });
    Transform* level = track->transform();
    // The quarter turn carries z onto x, so the local midpoint {0, 0, 50} becomes {150, 0, 0}, and
    // {130, 5, 3} lies 30 units along, at 0.3.
    level->SetPositionAndRotation({100, 0, 0}, Quat::Euler(0, 90, 0));
    ExpectNear(track->EvaluatePosition(0.5), {150, 0, 0});
    EXPECT_NEAR(track->Project({130, 5, 3}), 0.3, 1e-5);
    follower->SetPercent(1.0);
    ExpectNear(racer()->position(), {200, 0, 0});
    ExpectNear(racer()->forward(), Vec3::right);
    const unsigned version = track->version();
    level->SetPosition({0, 0, 0});
    // Checks just that the version differs, not by how much.
    EXPECT_NE(track->version(), version);
    // The turn remains when only the position is set, so the end lies 100 along x.
    ExpectNear(track->EvaluatePosition(1.0), {100, 0, 0});
}

TEST_F(SplineFollowerTest, ATrackLoadedAgainReusesItsBuiltCurve) {
    Build(kBends, false);
    // Addresses are compared rather than contents: the same address means that the built curve was
    // handed out again.
    const SplineCurve* first = &track->curve();
    Build(kBends, false);  // a retry: the level is made anew from its template
    EXPECT_EQ(&track->curve(), first);
    EXPECT_NEAR(track->Project({30, 2, 95}), track->curve().Project({30, 2, 95}), 0.0);

    Build(kBends, true);
    EXPECT_NE(&track->curve(), first) << "closedness is part of the template";
    const SplineCurve* closed = &track->curve();
    track->transform()->SetPosition({5, 0, 0});
    EXPECT_NE(&track->curve(), closed) << "a moved track is another curve";
    ExpectNear(track->EvaluatePosition(0.0), kBends[0] + Vector3(5, 0, 0));

    // The ten tracks end at z = 10 to 19, so none can reuse another's curve, and the cache has to
    // stay within its capacity as they come in.
    for (int i = 0; i < 10; ++i) Build({{0, 0, 0}, {0, 0, 10.0f + static_cast<float>(i)}}, false);
    EXPECT_LE(SplineCurveCache::size(), SplineCurveCache::kCapacity);
}

TEST_F(SplineFollowerTest, ADestroyedSplineLeavesTheFollowerStill) {
    Build(kStraight, false, [](SplineFollower& f) { f.follow = false; });
    const Vector3 at = racer()->position();
    Object::Destroy(track->gameObject());
    world.Step(3);
    EXPECT_EQ(follower->spline(), nullptr);
    // Without a spline there is nothing to place on, so these calls must leave the object where it
    // was.
    follower->SetPercent(0.5);
    follower->SetDistance(10.0f);
    follower->SetMotionOffset({1.0f, 1.0f});
    EXPECT_EQ(racer()->position(), at);
}

TEST_F(SplineFollowerTest, BadControlPointsAreLoggedWithTheObjectName) {
    // The bad point is skipped and the other two still make a track of length 10. The index in the
    // message counts from 0.
    Build({{0, 0, 0}, {0, NAN, 5}, {0, 0, 10}}, false);
    EXPECT_TRUE(world.Logged("error: Spline 'Level': control point 1 is not a finite number"));
    EXPECT_NEAR(track->length(), 10.0f, 1e-4f);
    Build({{1, 2, 3}}, false);
    EXPECT_TRUE(world.Logged("error: Spline 'Level': needs at least 2 distinct control points, has 1"));
    // A single point is an error, yet the racer is still placed on it.
    ExpectNear(racer()->position(), {1, 2, 3});
    Build({{0, 0, 0}, {5, 0, 0}}, true);
    EXPECT_TRUE(world.Logged("warning: Spline 'Level': a closed spline needs 3 distinct control points"));
}

}  // namespace
