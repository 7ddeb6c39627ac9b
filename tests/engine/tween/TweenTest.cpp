/*
 * Steps a small scene tick by tick and checks what tweens do to transforms, to plain variables and
 * to their own callbacks. A tween call registers work with the world's TweenRunner and returns a
 * handle that can steer it; later ticks read the start value, write eased values and run the
 * callbacks. A tick is 1/60 s, so step counts are durations times 60, and being one off changes
 * the result. Callbacks capture locals by reference, so those must stay alive while the world is
 * stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/rx/Observable.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::CallRecorder;
using testing_support::TestWorld;

namespace {
// The scene callback fills the pointers, and the constructor then runs one frame so that a test
// begins with the scene in place.
struct Fixture {
    TestWorld w;
    GameObject* go = nullptr;
    Transform* t = nullptr;
    CallRecorder* rec = nullptr;
    Fixture() {
        w.LoadScene([this] {
            go = GameObject::Create("racer");
            t = go->transform();
            rec = go->AddComponent<CallRecorder>();
        });
        w.Step(1);
    }
};
// For values read partway through a tween; end values are mostly compared exactly, because
// completion has to land on the target itself.
constexpr float kEps = 1e-4f;
}  // namespace

TEST(Ease, EndsAndDefault) {
    // Walks the enum by number, so it relies on InOutBounce being the last value; an ease added
    // after it needs a new bound.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
        // Catches a curve that only reaches 1 by a special case at the end. The tolerance allows
        // an average slope of 200 over the last 0.0001.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.9999f), 1.0f, 0.02f) << e;
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    // In the first half the curve is 2t², so 0.25 gives 2 x 0.0625 = 0.125.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

TEST(Tween, MoveXOnlyLeavesTheOtherAxesFree) {
    Fixture f;
    f.t->SetPosition({1, 2, 3});
    tween::MoveX(f.t, 16.0f, 1.0f).SetEase(Ease::Linear);
    tween::MoveZ(f.t, -7.0f, 1.0f).SetEase(Ease::Linear);
    f.w.Step(30);
    EXPECT_NEAR(f.t->position().x, 1.0f + 15.0f * 0.5f, kEps);
    EXPECT_NEAR(f.t->position().z, 3.0f - 10.0f * 0.5f, kEps);
    // Each tween writes just its own axis. One that wrote the whole vector would put y back to 2
    // on the next tick.
    f.t->SetPosition({f.t->position().x, 9.0f, f.t->position().z});  // y moved by someone else
    f.w.Step(30);
    EXPECT_EQ(f.t->position(), Vector3(16, 9, -7));
}

TEST(Tween, DefaultEaseIsOutQuad) {
    Fixture f;
    tween::MoveY(f.t, 10.0f, 1.0f);
    f.w.Step(30);
    // OutQuad at half time is 0.75, so 10 x 0.75 = 7.5; a linear default would give 5.
    EXPECT_NEAR(f.t->position().y, 7.5f, 1e-3f);
}

TEST(Tween, StartsNextFrameAndReadsTheStartValueThen) {
    Fixture f;
    // The hook can run on every frame, so the flag kept in the mutable lambda makes sure that one
    // tween is created.
    f.rec->onUpdate = [&, done = false]() mutable {
        if (done) return;
        done = true;
        tween::MoveX(f.t, 10.0f, 0.5f).SetEase(Ease::Linear);
        f.t->SetPosition({4, 0, 0});  // after making it, same frame
    };
    f.w.Step(1);
    EXPECT_EQ(f.t->position().x, 4.0f);  // not advanced in the frame it was made
    f.w.Step(15);
    // Half of the way from 4 to 10 is 7. Had the start been read at creation, the value would be
    // 5.
    EXPECT_NEAR(f.t->position().x, 7.0f, kEps);  // from 4, not from 0
}

TEST(Tween, CompletesExactlyOnceAtTheEndValue) {
    Fixture f;
    int completes = 0, updates = 0;
    Tween tw = tween::MoveY(f.t, 5.0f, 0.5f).OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; });
    // 29 ticks are about 0.483 s, just short of the duration.
    f.w.Step(29);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tw.IsPlaying());
    f.w.Step(1);  // the 30th tick: 30 x 1/60 = 0.5 s
    EXPECT_EQ(completes, 1);
    // OnUpdate also runs on the completing tick, which makes 30 calls and not 29.
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(f.t->position().y, 5.0f);
    EXPECT_FALSE(tw.IsActive());  // auto-killed
    f.w.Step(30);
    EXPECT_EQ(completes, 1);
    // A handle may outlive its tween: after the auto-kill both calls do nothing, so the count
    // stays at 1.
    tw.Kill();  // inert
    tw.Restart();
    f.w.Step(30);
    EXPECT_EQ(completes, 1);
}

TEST(Tween, ChainedFromCompletion) {
    Fixture f;
    int landed = 0;
    // The end value is written before OnComplete runs, so the callback can start the next tween
    // from the landed position.
    tween::MoveY(f.t, 5.0f, 0.5f).OnComplete([&] {
        EXPECT_EQ(f.t->position().y, 5.0f);
        tween::MoveY(f.t, 0.0f, 0.5f).OnComplete([&] { ++landed; });
    });
    f.w.Step(30);
    // The second tween was made during the 30th tick and does not advance in it. It first moves on
    // tick 31 and lands on tick 60.
    EXPECT_EQ(f.t->position().y, 5.0f);
    f.w.Step(1);
    EXPECT_LT(f.t->position().y, 5.0f);
    f.w.Step(29);
    EXPECT_EQ(f.t->position().y, 0.0f);
    EXPECT_EQ(landed, 1);
}

TEST(Tween, ZeroDurationCompletesOnTheNextTick) {
    Fixture f;
    int done = 0;
    tween::Scale(f.t, 1.0f, 0.0f).OnComplete([&] { ++done; });
    // Set after the tween is made, to show that even a zero duration writes nothing until the next
    // tick.
    f.t->SetLocalScale(Vector3(0.0f));
    EXPECT_EQ(done, 0);
    f.w.Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(f.t->localScale(), Vector3(1.0f));
}

TEST(Tween, ScaleWhole) {
    Fixture f;
    f.t->SetLocalScale(Vector3(0.0f));
    tween::Scale(f.t, Vector3(1, 2, 3), 0.1f);
    f.w.Step(6);
    EXPECT_EQ(f.t->localScale(), Vector3(1, 2, 3));
}

TEST(Tween, MoveWholeAndLocal) {
    Fixture f;
    auto* child = GameObject::Create("child", f.t)->transform();
    f.t->SetPosition({10, 0, 0});
    tween::Move(f.t, {0, 0, 5}, 0.25f);
    tween::LocalMove(child, {1, 1, 1}, 0.25f);
    f.w.Step(15);
    EXPECT_EQ(f.t->position(), Vector3(0, 0, 5));
    EXPECT_EQ(child->localPosition(), Vector3(1, 1, 1));
    // The parent is neither rotated nor scaled, so the child's world position is the plain sum (0,
    // 0, 5) + (1, 1, 1).
    EXPECT_NEAR(glm::distance(child->position(), Vector3(1, 1, 6)), 0.0f, kEps);
}

TEST(Tween, RotateTakesTheShortestWay) {
    Fixture f;
    f.t->SetEulerAngles({0, 350, 0});
    tween::Rotate(f.t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    f.w.Step(30);
    // halfway: yaw 0 (through 360), not 180
    Vector3 fwd = f.t->forward();
    EXPECT_NEAR(fwd.z, 1.0f, 1e-4f);
    EXPECT_NEAR(fwd.x, 0.0f, 1e-4f);
    f.w.Step(30);
    // DeltaAngle compares modulo a full turn, so 10 and 370 degrees count as the same yaw.
    EXPECT_NEAR(Mathf::DeltaAngle(f.t->eulerAngles().y, 10.0f), 0.0f, 1e-3f);
}

TEST(Tween, RotateToZeroFromAnyPose) {
    Fixture f;
    f.t->SetEulerAngles({30, 200, -40});
    tween::Rotate(f.t, {0, 0, 0}, 1.5f);
    f.w.Step(90);
    Quaternion q = f.t->rotation();
    // q and -q are the same rotation, so w may come out as 1 or -1 for the identity.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
}

TEST(Tween, LocalRotate) {
    Fixture f;
    auto* child = GameObject::Create("child", f.t)->transform();
    // Turning the parent tells local from world space: a world yaw of 90 would leave the child's
    // local rotation at identity, and the dot product near 0.707.
    f.t->SetEulerAngles({0, 90, 0});
    tween::LocalRotate(child, {0, 90, 0}, 0.1f);
    f.w.Step(6);
    EXPECT_NEAR(std::abs(glm::dot(child->localRotation(), Quat::Euler({0, 90, 0}))), 1.0f, 1e-5f);
}

TEST(Tween, FloatThroughGetterAndSetter) {
    Fixture f;
    float value = 15.0f;
    std::vector<float> seen;
    tween::To([&] { return value; }, [&](float v) { value = v; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(value); });
    f.w.Step(30);
    ASSERT_EQ(seen.size(), 30u);
    // Index 14 is the 15th of 30 ticks, so half of 15 remains. OnUpdate runs after the setter and
    // therefore sees this tick's value.
    EXPECT_NEAR(seen[14], 7.5f, kEps);
    EXPECT_EQ(value, 0.0f);
}

TEST(Tween, VectorThroughGetterAndSetter) {
    Fixture f;
    Vector2 anchored{-300, 10};
    tween::To<Vector2>([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{300, 10}, 1.0f);
    f.w.Step(60);
    EXPECT_EQ(anchored, Vector2(300, 10));
}

TEST(Tween, VirtualFloat) {
    Fixture f;
    std::vector<float> values;
    tween::Float(15.0f, 0.0f, 0.1f, [&](float v) { values.push_back(v); });
    f.w.Step(10);
    // 0.1 s is 6 ticks; the other 4 steps add nothing. The start value is not reported either, so
    // the first entry is already below 15.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_GT(values[0], 0.0f);
    EXPECT_LT(values[0], 15.0f);
    EXPECT_EQ(values.back(), 0.0f);
}

TEST(Tween, DestroyedTargetEndsQuietly) {
    Fixture f;
    int callbacks = 0;
    Tween a = tween::MoveX(f.t, 10.0f, 1.0f).OnComplete([&] { ++callbacks; }).OnUpdate([&] { ++callbacks; });
    float value = 0;
    auto* other = GameObject::Create("label");
    // The getter and setter name no object, so the last argument ties this tween's life to the
    // label.
    Tween b =
        tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, other).OnComplete([&] {
            ++callbacks;
        });
    f.w.Step(10);
    int before = callbacks;
    Object::DestroyImmediate(f.go);
    Object::DestroyImmediate(other);
    f.w.Step(60);
    EXPECT_EQ(callbacks, before);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // The runner must drop the entries, not merely skip them.
    EXPECT_EQ(f.w.engine().Module<TweenRunner>().count(), 0);

    // One that stays when complete, or waits paused, ends with its target too (a looping flare
    // on a menu must not outlive the scene).
    auto* flare = GameObject::Create("flare");
    Tween kept = tween::MoveX(flare->transform(), 1.0f, 0.1f).SetAutoKill(false);
    Tween paused = tween::MoveY(flare->transform(), 1.0f, 0.1f);
    paused.Pause();
    // Well past the 6 ticks that the kept one needs, so it is complete yet still held, while the
    // paused one has not moved.
    f.w.Step(20);
    EXPECT_TRUE(kept.IsComplete());
    Object::DestroyImmediate(flare);
    f.w.Step(1);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_EQ(f.w.engine().Module<TweenRunner>().count(), 0);
}

TEST(Tween, DeactivationDoesNotStopIt) {
    Fixture f;
    tween::MoveX(f.t, 10.0f, 0.5f);
    // The runner drives the tween, not the target's own updates, so an inactive object still
    // reaches the end.
    f.go->SetActive(false);
    f.w.Step(30);
    EXPECT_EQ(f.t->position().x, 10.0f);
}

TEST(Tween, ASceneLoadKillsTweensWithoutATargetUnlessGlobal) {
    Fixture f;
    int scene = 0, global = 0, done = 0;
    tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++scene; }).OnComplete([&] { ++done; });
    tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++global; }).SetGlobal();
    f.w.Step(5);
    const int sceneBefore = scene;
    f.w.LoadScene([] { GameObject::Create("next"); });
    f.w.Step(70);
    EXPECT_EQ(scene, sceneBefore);
    EXPECT_EQ(done, 0);
    // 5 ticks before the load and 55 of the 70 after it.
    EXPECT_EQ(global, 60);  // every frame of its second, across the load
    EXPECT_EQ(f.w.engine().Module<TweenRunner>().count(), 0);
}

TEST(Tween, KillStopsWithoutCallbacksKillCompleteJumps) {
    Fixture f;
    int done = 0;
    Tween a = tween::MoveX(f.t, 10.0f, 1.0f).OnComplete([&] { ++done; });
    f.w.Step(10);
    float x = f.t->position().x;
    a.Kill();
    a.Kill();
    f.w.Step(60);
    EXPECT_EQ(f.t->position().x, x);
    EXPECT_EQ(done, 0);
    Tween b = tween::MoveY(f.t, 3.0f, 1.0f).OnComplete([&] { ++done; });
    f.w.Step(2);
    // Passing true writes the end value and runs OnComplete at once, before the handle goes dead.
    b.Kill(true);
    EXPECT_EQ(f.t->position().y, 3.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(b.IsActive());
}

TEST(Tween, KillFromInsideOnUpdateSkipsOnComplete) {
    Fixture f;
    int done = 0, updates = 0;
    // Declared before the assignment because the OnUpdate lambda refers to the handle it is called
    // for.
    Tween tw;
    tw = tween::MoveX(f.t, 10.0f, 0.1f)
             .OnUpdate([&] {
                 // The 6th update falls on the completing tick, so the kill has to take effect
                 // between OnUpdate and OnComplete.
                 if (++updates == 6) tw.Kill();
             })
             .OnComplete([&] { ++done; });
    f.w.Step(10);
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(done, 0);
}

TEST(Tween, KillTweensOfATarget) {
    Fixture f;
    tween::MoveX(f.t, 10.0f, 1.0f);
    tween::MoveY(f.t, 10.0f, 1.0f);
    float v = 0;
    tween::Float(0, 1, 1, [&](float x) { v = x; });
    // Returns how many tweens it ended. The Float has no target, so it is not counted and keeps
    // running.
    EXPECT_EQ(tween::Kill(f.t), 2);
    f.w.Step(5);
    EXPECT_EQ(f.t->position(), Vector3(0.0f));
    EXPECT_GT(v, 0.0f);
}

TEST(Tween, CompleteJumpsToTheEnd) {
    Fixture f;
    int done = 0;
    Tween tw = tween::MoveZ(f.t, 4.0f, 2.0f).OnComplete([&] { ++done; });
    // No tick has run yet, so completing must work before playback has begun.
    tw.Complete();
    EXPECT_EQ(f.t->position().z, 4.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST(Tween, PauseAndPlay) {
    Fixture f;
    Tween tw = tween::MoveX(f.t, 1.0f, 0.5f).SetEase(Ease::Linear);
    f.w.Step(15);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    // Paused ticks do not count towards the duration: 15 before and 15 after the pause make up the
    // 30.
    f.w.Step(30);
    EXPECT_NEAR(f.t->position().x, 0.5f, kEps);
    tw.Play();
    f.w.Step(15);
    EXPECT_EQ(f.t->position().x, 1.0f);
}

TEST(Tween, DelayThenReadsTheStart) {
    Fixture f;
    Tween tw = tween::MoveX(f.t, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    f.w.Step(29);
    EXPECT_EQ(f.t->position().x, 0.0f);
    // Elapsed leaves the delay out.
    EXPECT_EQ(tw.Elapsed(), 0.0f);
    f.t->SetPosition({5, 0, 0});
    f.w.Step(1);  // the delay ends at the 30th tick: the start value is read there
    EXPECT_NEAR(f.t->position().x, 5.0f, kEps);
    f.w.Step(15);
    // Half of the way from 5 to 10, counted from the end of the delay.
    EXPECT_NEAR(f.t->position().x, 7.5f, kEps);
}

TEST(Tween, IgnoresTimeScaleWhenAsked) {
    Fixture f;
    // Scaled time now stands still, so MoveX stays at 0 while MoveY runs on unscaled time.
    Time::SetTimeScale(0.0f);
    tween::MoveX(f.t, 1.0f, 0.5f);
    tween::MoveY(f.t, 1.0f, 0.5f).SetIgnoreTimeScale();
    f.w.Step(30);
    EXPECT_EQ(f.t->position(), Vector3(0, 1, 0));
}

// FlareAnimation: a linear recyclable tween that is not killed on completion; each completion
// starts a one-shot timer that puts x back at the start and restarts the same tween.
TEST(Tween, RecyclableRestartedAfterItsCompletion) {
    Fixture f;
    float x = 0.0f;
    int completes = 0;
    const float startX = -100.0f, endX = 100.0f;
    Tween flare;
    x = startX;
    flare = tween::To([&] { return x; }, [&](float v) { x = v; }, endX, 0.5f, f.rec)
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .SetRecyclable(true)
                .OnComplete([&] {
                    ++completes;
                    // Owned by the recorder component, as the tween is, so neither is tied to the
                    // test's locals alone.
                    Observable::Timer(0.25f)
                        .Subscribe([&] {
                            x = startX;
                            flare.Restart();
                        })
                        .AddTo(f.rec);
                });
    f.w.Step(30);
    EXPECT_EQ(x, endX);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(flare.IsActive());
    EXPECT_TRUE(flare.IsComplete());
    f.w.Step(15);  // the pause: 0.25 s
    EXPECT_EQ(x, startX);
    EXPECT_FALSE(flare.IsComplete());
    f.w.Step(15);
    EXPECT_NEAR(x, 0.0f, 1e-3f);
    f.w.Step(15);
    EXPECT_EQ(x, endX);
    EXPECT_EQ(completes, 2);
    // A cycle is 30 ticks of sweep and 15 of pause, so 4 x 45 ticks bring 4 more completions.
    f.w.Step(45 * 4);
    EXPECT_EQ(completes, 6);
}

TEST(Tween, RestartFromInsideItsOwnOnComplete) {
    Fixture f;
    int completes = 0;
    Tween tw;
    tw = tween::MoveX(f.t, 1.0f, 0.1f).SetAutoKill(false).OnComplete([&] {
        // The first two completions restart it and the third leaves it complete, on ticks 6, 12
        // and 18.
        if (++completes < 3) tw.Restart();
    });
    f.w.Step(6);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(f.t->position().x, 0.0f);  // back at its start at once
    f.w.Step(6);
    EXPECT_EQ(completes, 2);
    f.w.Step(20);
    EXPECT_EQ(completes, 3);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_EQ(f.t->position().x, 1.0f);
}

TEST(Tween, RestartWhileRunning) {
    Fixture f;
    Tween tw = tween::MoveX(f.t, 1.0f, 0.5f).SetEase(Ease::Linear);
    f.w.Step(15);
    // Writes the start value back at once and resets the elapsed time; without the reset, 15 more
    // ticks would reach 1 instead of 0.5.
    tw.Restart();
    EXPECT_EQ(f.t->position().x, 0.0f);
    f.w.Step(15);
    EXPECT_NEAR(f.t->position().x, 0.5f, kEps);
}

TEST(Tween, NullTransformGivesAnEmptyHandle) {
    Fixture f;
    // Setters can still be chained on an empty handle, so callers need no null check in between.
    Tween tw = tween::MoveX(nullptr, 1.0f, 1.0f).OnComplete([] {});
    EXPECT_FALSE(tw.IsActive());
    f.w.Step(2);
}

TEST(Tween, ThrowingCallbackIsLoggedAndKilled) {
    Fixture f;
    Tween tw = tween::MoveX(f.t, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("tween boom"); });
    // The exception must not leave Step: the tween that threw is ended and the message goes to the
    // log.
    f.w.Step(3);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(f.w.Logged("tween boom"));
}
