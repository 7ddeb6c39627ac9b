/*
 * Checks the timed streams: on which tick they send, what ends them, and whether ending also
 * reports completion. The fixture runs a test's body once, in the Update of frame 1, and streams
 * made there send from frame 2 on, because a subscription sends nothing in its own frame. That is
 * why N steps usually give N - 1 ticks. Ties to objects, disposal, exceptions and scene loads each
 * end a stream in their own way, and the tests count values and completions separately to tell
 * them apart.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Time.h"
#include "engine/rx/Observable.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::CallRecorder;
using testing_support::TestWorld;

namespace {
// Runs `body` in the Update of frame 1 (as a component's first frame would), so the tests count
// ticks the way game code sees them.
struct Fixture {
    TestWorld w;
    GameObject* go = nullptr;
    CallRecorder* rec = nullptr;
    // The constructor only queues the work; the body runs in the first Step. By then f, go and rec
    // are set, so a body may capture the fixture by reference although it is passed to that
    // fixture's constructor.
    explicit Fixture(std::function<void()> body, double frameTime = 1.0 / 60.0) : w(frameTime) {
        w.LoadScene([this, body = std::move(body)]() mutable {
            go = GameObject::Create("host");
            rec = go->AddComponent<CallRecorder>();
            rec->onUpdate = [body = std::move(body), done = false]() mutable {
                // Guards against later frames, since the recorder calls onUpdate in each Update.
                // The flag lives in the lambda, which is why it is mutable.
                if (done) return;
                done = true;
                body();
            };
        });
    }
};
}  // namespace

TEST(Timer, ThreeTenthsOfASecondAtSixtyFpsFiresOnThe18thTick) {
    int firedAtFrame = -1;
    int subscribedAt = -1;
    Fixture f([&] {
        subscribedAt = Time::frameCount();
        Observable::Timer(0.3f).Subscribe([&] { firedAtFrame = Time::frameCount(); });
    });
    f.w.Step(40);
    ASSERT_EQ(subscribedAt, 1);
    // 18 frames of 1/60 s after the subscribing frame: 18 x 1/60 = 0.3 s exactly.
    EXPECT_EQ(firedAtFrame - subscribedAt, 18);
}

TEST(Timer, EighteenTicksHoldForManyFrameRatesAndDurations) {
    // n frames of 1/fps for a timer of n/fps seconds: always the n-th tick, never the (n+1)-th.
    for (int fps : {30, 50, 60, 90, 120, 144}) {
        for (int n : {1, 2, 3, 7, 18, 30, 59, 61, 300}) {
            int fired = -1, at = -1;
            // A new world for each pair, because the frame time is fixed when the world is made.
            Fixture f(
                [&] {
                    at = Time::frameCount();
                    // The division is done in float, so many durations fall slightly above or
                    // below the true sum of the frames. The timer has to accept that error without
                    // moving to the next tick.
                    Observable::Timer(static_cast<float>(n) / static_cast<float>(fps)).Subscribe([&] {
                        fired = Time::frameCount();
                    });
                },
                1.0 / fps);
            // The five spare frames let a late timer fire, so a failure shows n + 1 rather than a
            // meaningless number.
            f.w.Step(n + 5);
            EXPECT_EQ(fired - at, n) << fps << " fps, " << n << " frames";
        }
    }
}

TEST(Timer, FromATimeSpan) {
    int fired = -1, at = -1;
    Fixture f([&] {
        at = Time::frameCount();
        Observable::Timer(std::chrono::milliseconds(500)).Subscribe([&] { fired = Time::frameCount(); });
    });
    f.w.Step(40);
    // Half a second at 60 frames per second is 30 ticks.
    EXPECT_EQ(fired - at, 30);
}

TEST(Timer, ZeroFiresOnTheNextTickOnceAndCompletes) {
    std::vector<int> fired;
    int completed = 0, at = -1;
    Subscription sub;
    Fixture f([&] {
        at = Time::frameCount();
        sub = Observable::Timer(0.0f).Subscribe(
            [&](std::int64_t v) { fired.push_back(Time::frameCount() * 100 + int(v)); },
            [&] { ++completed; });
    });
    // This step is the subscribing frame itself.
    f.w.Step(1);
    EXPECT_TRUE(fired.empty());  // not in the frame it was made
    EXPECT_TRUE(sub.active());
    f.w.Step(5);
    EXPECT_EQ(fired, (std::vector<int>{(at + 1) * 100 + 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sub.active());
    sub.Dispose();  // after completion: harmless
    sub.Dispose();
}

TEST(Timer, UsesScaledTime) {
    int fired = -1, at = -1;
    Fixture f([&] {
        at = Time::frameCount();
        // The scale is set before the timer is made, so all of its ticks run at half speed: 6
        // frames' worth of time takes 12.
        Time::SetTimeScale(0.5f);
        Observable::Timer(0.1f).Subscribe([&] { fired = Time::frameCount(); });
    });
    f.w.Step(30);
    EXPECT_EQ(fired - at, 12);  // 0.1 s of game time is 12 frames at half speed
}

TEST(Timer, PausedByTimeScaleZero) {
    int fired = -1;
    Fixture f([&] {
        Time::SetTimeScale(0.0f);
        // A zero timer needs no time to pass, only a tick, so a stopped clock does not hold it
        // back.
        Observable::Timer(0.0f).Subscribe([&] { fired = Time::frameCount(); });
        Observable::Timer(0.1f).Subscribe([&] { fired = 1000; });
    });
    f.w.Step(30);
    EXPECT_EQ(fired, 2);  // a zero timer still fires on the next tick; the other waits
    Time::SetTimeScale(1.0f);
    // The second timer needs 6 frames from here, and its 1000 then replaces the 2.
    f.w.Step(7);
    EXPECT_EQ(fired, 1000);
}

TEST(TimerFrame, TwoFramesFiresOnTheSecondTick) {
    std::vector<int> frames;
    int at = -1;
    Fixture f([&] {
        at = Time::frameCount();
        Observable::TimerFrame(2).Subscribe([&] { frames.push_back(Time::frameCount()); });
    });
    f.w.Step(10);
    EXPECT_EQ(frames, (std::vector<int>{at + 2}));
}

TEST(TimerFrame, ZeroAndOneFireOnTheNextTick) {
    std::vector<int> frames;
    int at = -1;
    Fixture f([&] {
        at = Time::frameCount();
        // Zero cannot mean the current frame, so it acts like one.
        Observable::TimerFrame(0).Subscribe([&] { frames.push_back(Time::frameCount()); });
        Observable::TimerFrame(1).Subscribe([&] { frames.push_back(Time::frameCount()); });
    });
    f.w.Step(10);
    EXPECT_EQ(frames, (std::vector<int>{at + 1, at + 1}));
}

TEST(TimerFrame, CountsFramesNotTime) {
    int fired = -1, at = -1;
    Fixture f([&] {
        at = Time::frameCount();
        // Stopping game time leaves frame counting untouched.
        Time::SetTimeScale(0.0f);
        Observable::TimerFrame(30).Subscribe([&] { fired = Time::frameCount(); });
    });
    f.w.Step(40);
    EXPECT_EQ(fired - at, 30);
}

TEST(Interval, SendsIndicesEveryPeriod) {
    std::vector<std::pair<int, std::int64_t>> got;
    int at = -1;
    Fixture f([&] {
        at = Time::frameCount();
        Observable::Interval(0.1f).Subscribe(
            [&](std::int64_t v) { got.emplace_back(Time::frameCount() - at, v); });
    });
    // Frame 1 subscribes and 31 ticks follow, enough for values at 6, 12, 18, 24 and 30 but not at
    // 36. The indices start at 0.
    f.w.Step(32);
    ASSERT_EQ(got.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(got[i].first, 6 * (i + 1));
        EXPECT_EQ(got[i].second, i);
    }
}

TEST(Interval, AtMostOneValuePerTick) {
    int count = 0;
    Fixture f([&] { Observable::Interval(0.001f).Subscribe([&] { ++count; }); });
    f.w.Step(11);
    // A frame of about 16.7 ms covers some 16 periods of 1 ms, yet each of the 10 ticks sends one
    // value. Missed periods are not caught up within a tick.
    EXPECT_EQ(count, 10);
}

TEST(Interval, EndsWhenItsObjectIsDisabled) {
    int ticks = 0, completed = 0;
    GameObject* target = nullptr;
    Fixture f([&] {
        target = GameObject::Create("vehicle");
        Observable::Interval(0.1f).TakeUntilDisable(target).Subscribe([&] { ++ticks; }, [&] { ++completed; });
    });
    f.w.Step(13);  // two periods
    EXPECT_EQ(ticks, 2);
    // The tie reacts to the deactivation itself, so switching back on before the next tick does
    // not save the stream.
    target->SetActive(false);
    target->SetActive(true);  // active again before the next tick: the tie has still ended
    f.w.Step(30);
    EXPECT_EQ(ticks, 2);
    // Ending through this tie counts as a normal end and calls the completion callback, unlike
    // TakeUntilDestroy.
    EXPECT_EQ(completed, 1);
}

TEST(Interval, DisabledInUpdateSendsNothingThatFrame) {
    int ticks = 0;
    GameObject* target = nullptr;
    Fixture f([&] {
        target = GameObject::Create("vehicle");
        Observable::EveryUpdate().TakeUntilDisable(target).Subscribe([&] { ++ticks; });
    });
    f.w.Step(4);
    EXPECT_EQ(ticks, 3);
    // Replaces the fixture's hook, whose body has already run. Updates come before the stream
    // tick, so the stream must notice the change within the same frame.
    f.rec->onUpdate = [&] { target->SetActive(false); };  // in the Update before the tick
    f.w.Step(1);
    EXPECT_EQ(ticks, 3);
}

TEST(Interval, TakeWhileIsTestedBeforeEachValue) {
    float speed = 0.0f;
    int ticks = 0, completed = 0;
    Fixture f([&] {
        Observable::Interval(0.1f)
            .TakeWhile([&] { return speed < 3.0f; })
            .Subscribe([&] { speed += 1.0f, ++ticks; }, [&] { ++completed; });
    });
    f.w.Step(60);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completed, 1);
}

// A camera ramp is started on a vehicle that is still inactive and comes on right after: only a
// deactivation after the subscription ends the stream.
TEST(TakeUntilDisable, OnlyADisableAfterTheSubscriptionEndsIt) {
    int objectTicks = 0, componentTicks = 0, completed = 0;
    GameObject* off = nullptr;
    CallRecorder* disabled = nullptr;
    Fixture f([&] {
        off = GameObject::Create("runner");
        // Switched off before the subscription, so the tie starts out on an inactive object. The
        // recorder below does the same with a disabled component.
        off->SetActive(false);
        Observable::EveryUpdate().TakeUntilDisable(off).Subscribe([&] { ++objectTicks; },
                                                                  [&] { ++completed; });
        disabled = GameObject::Create("ramp")->AddComponent<CallRecorder>();
        disabled->SetEnabled(false);
        Observable::EveryUpdate().TakeUntilDisable(disabled).Subscribe([&] { ++componentTicks; },
                                                                       [&] { ++completed; });
    });
    f.w.Step(3);
    EXPECT_EQ(objectTicks, 2);  // inactive all along: still running
    EXPECT_EQ(componentTicks, 2);
    // Coming on must not end the stream either; the next switch to off is the first one that
    // counts.
    off->SetActive(true);
    disabled->SetEnabled(true);
    f.w.Step(2);
    EXPECT_EQ(objectTicks, 4);
    EXPECT_EQ(componentTicks, 4);
    off->SetActive(false);
    disabled->SetEnabled(false);
    f.w.Step(3);
    EXPECT_EQ(objectTicks, 4);
    EXPECT_EQ(componentTicks, 4);
    EXPECT_EQ(completed, 2);
}

TEST(TakeUntilDisable, AComponentEndsItWhenDisabledAlone) {
    int ticks = 0, completed = 0;
    // The body is empty because this test subscribes between frames, once the recorder exists. No
    // frame is lost to subscribing, so 3 steps give 3 ticks.
    Fixture f([&] {});
    f.w.Step(1);
    Observable::EveryUpdate().TakeUntilDisable(f.rec).Subscribe([&] { ++ticks; }, [&] { ++completed; });
    f.w.Step(3);
    EXPECT_EQ(ticks, 3);
    f.rec->SetEnabled(false);
    f.w.Step(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completed, 1);
    // The object is still active, so the component's own flag ended the stream.
    EXPECT_TRUE(f.go->activeInHierarchy());
}

TEST(TakeUntilDestroy, EndsQuietlyWhenTheObjectIsDestroyed) {
    int ticks = 0, completed = 0;
    GameObject* target = nullptr;
    Fixture f([&] {
        target = GameObject::Create("text");
        Observable::EveryUpdate().TakeUntilDestroy(target).Subscribe([&] { ++ticks; }, [&] { ++completed; });
    });
    f.w.Step(3);
    EXPECT_EQ(ticks, 2);
    target->SetActive(false);  // not destroyed: goes on
    f.w.Step(1);
    EXPECT_EQ(ticks, 3);
    Object::Destroy(target);  // queued: the object lives until step 7 of the next frame
    f.w.Step(3);
    EXPECT_EQ(ticks, 4);  // that frame's tick still sees it; none after
    // Destruction ends the stream without the completion callback, so that callback cannot touch
    // an object that is gone.
    EXPECT_EQ(completed, 0);
}

TEST(AddTo, DropsATimerWhenTheComponentIsDestroyed) {
    int fired = 0;
    Subscription sub;
    Fixture f([&] { sub = Observable::Timer(0.2f).Subscribe([&] { ++fired; }).AddTo(f.rec); });
    f.w.Step(3);
    // Three frames in, well before the 12 ticks that 0.2 s needs. The timer is tied to the
    // component alone, as the object itself stays.
    Object::Destroy(f.rec);
    f.w.Step(30);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(sub.active());
    sub.Dispose();  // after its tie ended it
}

TEST(AddTo, ObjectLivesTimerFires) {
    int fired = 0;
    Fixture f([&] { Observable::Timer(0.2f).Subscribe([&] { ++fired; }).AddTo(f.go); });
    f.w.Step(30);
    EXPECT_EQ(fired, 1);
}

TEST(Subscription, DisposedFromInsideItsOwnCallback) {
    float delayStart = 0.3f;
    int calls = 0;
    Subscription delay;
    Fixture f([&] {
        // The handle is assigned in frame 1 and the first value comes in frame 2, so the callback
        // finds it filled.
        delay = Observable::EveryUpdate()
                    .Subscribe([&] {
                        ++calls;
                        delayStart -= Time::deltaTime();
                        if (delayStart < 0.0f) {
                            delayStart = 0.0f;
                            // The callback goes on running after it disposes its own subscription,
                            // so what it captured must stay valid until it returns.
                            delay.Dispose();
                            delay.Dispose();  // twice, still inside
                        }
                    })
                    .AddTo(f.go);
    });
    f.w.Step(40);
    EXPECT_EQ(delayStart, 0.0f);
    EXPECT_EQ(calls, 18);  // in float, 0.3f minus 18 frame times of 1/60 s is just below 0
    EXPECT_FALSE(delay.active());
}

TEST(Subscription, DisposeStopsATimerAndSkipsOnCompleted) {
    int fired = 0, completed = 0;
    Subscription sub;
    Fixture f([&] { sub = Observable::Timer(0.1f).Subscribe([&] { ++fired; }, [&] { ++completed; }); });
    f.w.Step(3);
    // Two of the timer's 6 ticks have passed. Disposing is not completing: neither callback runs
    // afterwards.
    sub.Dispose();
    f.w.Step(20);
    EXPECT_EQ(fired + completed, 0);
    Subscription empty;
    empty.Dispose();
    EXPECT_FALSE(empty.active());
}

TEST(Subscription, DisposeInsideTimerSkipsOnCompleted) {
    int completed = 0;
    Subscription sub;
    // A timer normally completes right after its value. Disposing during the value callback
    // suppresses the completion that would follow in the same tick.
    Fixture f([&] { sub = Observable::Timer(0.0f).Subscribe([&] { sub.Dispose(); }, [&] { ++completed; }); });
    f.w.Step(5);
    EXPECT_EQ(completed, 0);
}

TEST(Subscription, MadeInsideACallbackFirstFiresOnALaterTick) {
    std::vector<int> frames;
    Fixture f([&] {
        Observable::Timer(0.0f).Subscribe([&] {
            frames.push_back(Time::frameCount());
            // Made while the streams are being ticked. Neither new subscription may join the
            // current pass, or it would send in the same frame.
            Observable::Timer(0.0f).Subscribe([&] { frames.push_back(Time::frameCount()); });
            Observable::EveryUpdate().Take(1).Subscribe([&] { frames.push_back(Time::frameCount()); });
        });
    });
    f.w.Step(6);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[0] + 1);
}

TEST(Subscription, ManyDisposedInOneCallbackIncludingLaterOnes) {
    // Sized up front because the callbacks refer to the elements by index and loop over all five.
    std::vector<Subscription> subs(5);
    int calls = 0;
    Fixture f([&] {
        for (int i = 0; i < 5; ++i)
            subs[i] = Observable::EveryUpdate().Subscribe([&, i] {
                ++calls;
                if (i == 0)
                    for (auto& s : subs) s.Dispose();
            });
    });
    f.w.Step(5);
    EXPECT_EQ(calls, 1);  // the first disposes all, the later ones send nothing
}

TEST(Where, FiltersValues) {
    std::vector<std::int64_t> got;
    Fixture f([&] {
        Observable::EveryUpdate()
            .Where([](std::int64_t v) { return v % 2 == 0; })
            .Subscribe([&](std::int64_t v) { got.push_back(v); });
    });
    f.w.Step(8);
    // Eight steps give 7 ticks with the values 0 to 6.
    EXPECT_EQ(got, (std::vector<std::int64_t>{0, 2, 4, 6}));
}

TEST(Where, ThenTakeCountsPassedValuesOnly) {
    std::vector<std::int64_t> got;
    int completed = 0;
    Fixture f([&] {
        // The order of the operators matters. Here Take counts 0 and 3; placed before Where it
        // would pass 0 and 1 on, and only 0 would be left.
        Observable::EveryUpdate()
            .Where([](std::int64_t v) { return v % 3 == 0; })
            .Take(2)
            .Subscribe([&](std::int64_t v) { got.push_back(v); }, [&] { ++completed; });
    });
    f.w.Step(20);
    EXPECT_EQ(got, (std::vector<std::int64_t>{0, 3}));
    EXPECT_EQ(completed, 1);
}

TEST(Stream, ARecipeSubscribedTwiceRunsTwice) {
    int a = 0;
    Fixture f([&] {
        // The stream is only a description; each Subscribe starts a run with its own counter. A
        // shared counter would give 3 in all instead of 2 x 3.
        auto every = Observable::EveryUpdate().Take(3);
        every.Subscribe([&] { ++a; });
        every.Subscribe([&] { ++a; });
    });
    f.w.Step(10);
    EXPECT_EQ(a, 6);
}

TEST(Stream, AThrowingCallbackIsLoggedAndEnded) {
    int calls = 0;
    Fixture f([&] {
        Observable::EveryUpdate().Subscribe([&] {
            ++calls;
            throw std::runtime_error("boom");
        });
    });
    f.w.Step(5);
    // The exception stays inside the tick and ends this subscription, so the later ticks do not
    // call it again.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.w.Logged("boom"));
}

// A start delay or an end timer left running by a quick reload must not fire in the next scene.
TEST(Stream, ASceneLoadEndsUntiedSubscriptionsButNotGlobalOrKeptOnes) {
    int untied = 0, global = 0, kept = 0, tied = 0, completed = 0;
    Fixture f([&] {
        Observable::Timer(0.5f).Subscribe([&] { ++untied; }, [&] { ++completed; });
        // Set to 40 ticks so that it falls due long after the load: 2 ticks come before it and 40
        // after.
        Observable::TimerFrame(40).Global().Subscribe([&] { ++global; });
        auto* survivor = GameObject::Create("survivor");
        // Keeps the object through the load, and the timer tied to it goes on as well. The timer
        // tied to f.go ends with the old scene.
        Object::DontDestroyOnLoad(survivor);
        Observable::Timer(0.5f).TakeUntilDestroy(survivor).Subscribe([&] { ++kept; });
        Observable::Timer(0.5f).TakeUntilDestroy(f.go).Subscribe([&] { ++tied; });
    });
    f.w.Step(3);
    f.w.LoadScene([] { GameObject::Create("other"); });
    f.w.Step(40);
    EXPECT_EQ(untied, 0);
    EXPECT_EQ(completed, 0);  // ended quietly: its callbacks belong to the old scene
    EXPECT_EQ(global, 1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(tied, 0);
}

TEST(StreamRunner, EndedSubscriptionsAreRemoved) {
    Fixture f([&] {
        for (int i = 0; i < 100; ++i) Observable::TimerFrame(i % 5).Subscribe([] {});
    });
    // One tick has passed, so the 40 timers of 0 and 1 frames are done and 60 are left. The
    // longest needs 4 ticks, so 6 more empty the runner.
    f.w.Step(2);
    EXPECT_GT(f.w.engine().Module<StreamRunner>().count(), 0);
    f.w.Step(6);
    EXPECT_EQ(f.w.engine().Module<StreamRunner>().count(), 0);
}
