/*
 * Checks, frame by frame, when coroutines and delayed calls run and what ends them. Routines
 * append text with the current frame number to a shared log, and the tests compare that log with
 * exact frames. The fixture plays frame 1 before a test body starts, so a routine started there
 * runs its first part at frame 1 and resumes from frame 2 on. Frames last 1/60 s, which turns
 * seconds into frame counts. The second half does the same for Invoke and InvokeRepeating, mostly
 * with counters and frame lists.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/RoutineRunner.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// One log for the whole process; the fixture empties it so that a test sees only its own entries.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
// Adds the frame number, so "hit" noted in frame 1 is stored as "hit@1".
void Note(const std::string& what) {
    Log().push_back(what + "@" + std::to_string(Time::frameCount()));
}

// The hooks let a test put code into Start and Update without a class of its own. The routines are
// members so that they can note their progress and be started on the same behaviour.
class Behaviour : public MonoBehaviour {
public:
    std::function<void(Behaviour&)> onStart;
    std::function<void(Behaviour&)> onUpdate;
    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }

    Routine Hit() {
        Note("hit");
        co_await NextFrame{};
        Note("disable transport");
        co_await WaitForSeconds{3.0f};
        Note("ready");
    }
    // Waits after the last note as well, so a caller awaiting Frames(2) goes on two frames after
    // the start, not one.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Note("frame" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Seconds(float s) {
        co_await WaitForSeconds{s};
        Note("waited");
    }
    Routine Outer() {
        Note("outer begin");
        co_await Frames(2);
        Note("outer after child");
        co_await WaitFrames{2};
        Note("outer end");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            Note("tick");
        }
    }
    Routine Immediate() {
        Note("immediate");
        co_return;
    }
    Routine Throwing() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    // Takes a pointer because the handle does not exist yet when the routine is created: the
    // caller assigns it when StartCoroutine returns. The first wait makes sure *self is read after
    // that assignment.
    Routine StopsItself(Coroutine* self) {
        co_await NextFrame{};
        StopCoroutine(*self);
        Note("after stop");  // runs on to its next wait
        co_await NextFrame{};
        Note("never");
    }
};

struct Fixture {
    TestWorld w;
    GameObject* go = nullptr;
    Behaviour* b = nullptr;
    Fixture() {
        Log().clear();
        w.LoadScene([this] {
            go = GameObject::Create("bot");
            b = go->AddComponent<Behaviour>();
        });
        // The scene's objects are used after this step, and the test bodies then run between
        // frames 1 and 2.
        w.Step(1);  // frame 1: the scene is live
    }
};
}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenAfterUpdates) {
    Fixture f;
    f.b->onUpdate = [](Behaviour& b) {
        // Clears the hook so that only one routine is started.
        b.onUpdate = nullptr;
        Note("update");
        // The first part runs inside this call, in frame 2. The routines' turn later in the same
        // frame must not resume it, or "frame1" would also appear at frame 2.
        b.StartCoroutine(b.Frames(3));
    };
    f.w.Step(5);
    EXPECT_EQ(Log(), (std::vector<std::string>{"update@2", "frame0@2", "frame1@3", "frame2@4"}));
}

TEST(Routine, HitWaitsOneFrameThenThreeSeconds) {
    Fixture f;
    f.b->StartCoroutine(f.b->Hit());  // frame 1 (between frames)
    f.w.Step(200);
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[0], "hit@1");
    EXPECT_EQ(Log()[1], "disable transport@2");
    EXPECT_EQ(Log()[2], "ready@182");  // 3 s = 180 frames after the wait began in frame 2
}

TEST(Routine, WaitForSecondsZeroWaitsOneFrame) {
    Fixture f;
    f.b->StartCoroutine(f.b->Seconds(0.0f));
    f.w.Step(3);
    // A wait of zero still gives up the frame: started in frame 1, it ends in frame 2 and not at
    // once.
    EXPECT_EQ(Log(), (std::vector<std::string>{"waited@2"}));
}

TEST(Routine, WaitForSecondsMatchesTheTimerRule) {
    Fixture f;
    // 0.3f is slightly above 0.3, while 18 frames of 1/60 s make 0.3. The wait has to absorb that
    // rounding, or it would end one frame late, at 20.
    f.b->StartCoroutine(f.b->Seconds(0.3f));
    f.w.Step(30);
    EXPECT_EQ(Log(), (std::vector<std::string>{"waited@19"}));  // the 18th tick after frame 1
}

TEST(Routine, WaitForSecondsIsScaled) {
    Fixture f;
    // At scale 0 no game time passes, so 30 frames bring the wait no nearer its end. Back at scale
    // 1, it needs the full 0.1 s, which is 6 frames.
    Time::SetTimeScale(0.0f);
    f.b->StartCoroutine(f.b->Seconds(0.1f));
    f.w.Step(30);
    EXPECT_TRUE(Log().empty());
    Time::SetTimeScale(1.0f);
    f.w.Step(6);
    EXPECT_EQ(Log().size(), 1u);
}

TEST(Routine, RealtimeWaitIgnoresTimeScale) {
    Fixture f;
    Time::SetTimeScale(0.0f);
    // The lambda captures nothing and gets its data as parameters. Parameters are copied into the
    // coroutine's own storage, whereas captures live in the lambda object, which is gone by the
    // time the routine resumes.
    f.b->StartCoroutine([](Behaviour&) -> Routine {
        co_await WaitForSecondsRealtime{0.1f};
        Note("real");
    }(*f.b));
    f.w.Step(7);
    // Unscaled, 0.1 s is 6 frames, so the wait begun in frame 1 ends in frame 7.
    EXPECT_EQ(Log(), (std::vector<std::string>{"real@7"}));
}

TEST(Routine, WaitUntilAndWhile) {
    Fixture f;
    bool flag = false;
    f.b->StartCoroutine([](bool* flag) -> Routine {
        // The condition is polled once per frame. Frames 2 to 6 find it false; frame 7 is the
        // first after the flag is set.
        co_await WaitUntil{[flag] { return *flag; }};
        Note("until");
        co_await WaitWhile{[flag] { return *flag; }};
        Note("while");
    }(&flag));
    f.w.Step(5);
    EXPECT_TRUE(Log().empty());
    flag = true;
    // The second wait begins in frame 7 and holds through 8 and 9, while the flag stays true.
    f.w.Step(3);
    flag = false;
    f.w.Step(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"until@7", "while@10"}));
}

TEST(Routine, AwaitingARoutineRunsItAsAStep) {
    Fixture f;
    f.b->StartCoroutine(f.b->Outer());
    f.w.Step(8);
    // The child starts in the same frame as the await, and the parent goes on in the frame in
    // which the child ends: Frames(2) ends at 3, and two more frames give 5.
    EXPECT_EQ(Log(), (std::vector<std::string>{"outer begin@1", "frame0@1", "frame1@2", "outer after child@3",
                                               "outer end@5"}));
}

TEST(Routine, StoppedByDeactivation) {
    Fixture f;
    Coroutine c = f.b->StartCoroutine(f.b->Forever());
    f.w.Step(2);
    EXPECT_TRUE(c.running());
    // Deactivation itself ends the routine; a check of the active state made only at the next tick
    // would miss this off and on.
    f.go->SetActive(false);
    f.go->SetActive(true);  // active again before the tick: still stopped
    f.w.Step(3);
    EXPECT_EQ(Log(), (std::vector<std::string>{"tick@2", "tick@3"}));
    EXPECT_FALSE(c.running());
    // The runner must also let go of the ended routine, not merely skip it.
    EXPECT_EQ(f.w.engine().Module<RoutineRunner>().count(), 0);
}

TEST(Routine, StoppedByDeactivatingAParent) {
    Fixture f;
    auto* child = GameObject::Create("child", f.go->transform());
    auto* cb = child->AddComponent<Behaviour>();
    // Frame 2 brings the child to life, so its routine ticks once, in frame 3, before the parent
    // goes off.
    f.w.Step(1);
    Coroutine c = cb->StartCoroutine(cb->Forever());
    f.w.Step(1);
    f.go->SetActive(false);
    f.w.Step(3);
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_FALSE(c.running());
}

TEST(Routine, NotStoppedByDisablingTheComponent) {
    Fixture f;
    f.b->StartCoroutine(f.b->Frames(3));
    // Only the object's active state matters to a routine, not the component's enabled flag, so
    // all three notes still come.
    f.b->SetEnabled(false);
    f.w.Step(4);
    EXPECT_EQ(Log().size(), 3u);
}

TEST(Routine, StoppedByDestruction) {
    Fixture f;
    Coroutine c = f.b->StartCoroutine(f.b->Forever());
    f.w.Step(1);
    // Destroy takes effect during the next frame, after that frame's routines have had their turn.
    Object::Destroy(f.go);
    f.w.Step(3);
    EXPECT_EQ(Log(), (std::vector<std::string>{"tick@2", "tick@3"}));  // the object lived through frame 3
    EXPECT_FALSE(c.running());
}

TEST(Routine, DestroyImmediateFromInsideTheRoutine) {
    Fixture f;
    f.b->StartCoroutine([](GameObject* go) -> Routine {
        co_await NextFrame{};
        Note("destroying");
        // The object and the behaviour that started the routine go away while the routine is still
        // running. Its storage must last until the next wait, where it is dropped instead of being
        // resumed.
        Object::DestroyImmediate(go);
        co_await NextFrame{};
        Note("never");
    }(f.go));
    f.w.Step(4);
    EXPECT_EQ(Log(), (std::vector<std::string>{"destroying@2"}));
    EXPECT_EQ(f.w.engine().Module<RoutineRunner>().count(), 0);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    Fixture f;
    f.go->SetActive(false);
    // Calling Immediate() only creates the routine; its body runs in StartCoroutine. That is why a
    // refused start leaves the log empty.
    Coroutine c = f.b->StartCoroutine(f.b->Immediate());
    EXPECT_FALSE(c.running());
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(f.w.Logged("inactive"));
}

TEST(Routine, StopCoroutineAndStopAll) {
    Fixture f;
    Coroutine a = f.b->StartCoroutine(f.b->Forever());
    Coroutine b = f.b->StartCoroutine(f.b->Frames(100));
    f.w.Step(1);
    // Stopping one routine leaves the other on the same behaviour running.
    f.b->StopCoroutine(a);
    f.b->StopCoroutine(a);  // twice: harmless
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    f.w.Step(1);
    f.b->StopAllCoroutines();
    EXPECT_FALSE(b.running());
    size_t n = Log().size();
    f.w.Step(3);
    EXPECT_EQ(Log().size(), n);
    f.b->StopCoroutine(Coroutine{});  // empty handle
}

TEST(Routine, StopsItselfAtItsNextWait) {
    Fixture f;
    Coroutine self;
    // The handle is filled after the first part has run, which is why the routine waits once
    // before using it.
    self = f.b->StartCoroutine(f.b->StopsItself(&self));
    f.w.Step(4);
    // Stopping does not cut the running code short: the note after the stop is made in frame 2,
    // and the wait after it never returns.
    EXPECT_EQ(Log(), (std::vector<std::string>{"after stop@2"}));
    EXPECT_FALSE(self.running());
}

TEST(Routine, FinishingAtOnceLeavesNothingRunning) {
    Fixture f;
    // The routine ends inside StartCoroutine, so the returned handle is finished from the
    // beginning.
    Coroutine c = f.b->StartCoroutine(f.b->Immediate());
    EXPECT_FALSE(c.running());
    EXPECT_EQ(Log(), (std::vector<std::string>{"immediate@1"}));
    EXPECT_EQ(f.w.engine().Module<RoutineRunner>().count(), 0);
}

TEST(Routine, RestartingStopsThePreviousOne) {
    // The gradual pattern change: stop the running one, start another; each step one frame apart.
    Fixture f;
    Coroutine running;
    auto start = [&](int id) {
        // The handle is empty on the first call, so there is nothing to stop then.
        if (running) f.b->StopCoroutine(running);
        running = f.b->StartCoroutine([](int id) -> Routine {
            for (int i = 0; i < 3; ++i) {
                Note(std::to_string(id) + "." + std::to_string(i));
                co_await NextFrame{};
            }
        }(id));
    };
    start(1);
    f.w.Step(1);
    start(2);
    f.w.Step(4);
    // Without the stop, "1.2@3" would appear between the entries of the second routine. Both write
    // in frame 2 because start(2) runs its first step at once, after frame 2 has been played.
    EXPECT_EQ(Log(), (std::vector<std::string>{"1.0@1", "1.1@2", "2.0@2", "2.1@3", "2.2@4"}));
}

TEST(Routine, AThrowingRoutineIsLoggedAndEnded) {
    Fixture f;
    Coroutine c = f.b->StartCoroutine(f.b->Throwing());
    f.w.Step(3);
    // The exception does not leave Step; it ends this routine and lands in the log.
    EXPECT_FALSE(c.running());
    EXPECT_TRUE(f.w.Logged("routine failed"));
}

TEST(Routine, StartedFromInsideARoutineRunsAtOnceAndWaitsForTheNextFrame) {
    Fixture f;
    f.b->StartCoroutine([](Behaviour* b) -> Routine {
        co_await NextFrame{};
        Note("parent");
        b->StartCoroutine(b->Frames(2));
        Note("parent after start");
    }(f.b));
    f.w.Step(4);
    // The inner routine runs to its first wait inside StartCoroutine, then the parent goes on. The
    // newcomer is not resumed again in the pass that started it, so "frame1" comes in frame 3.
    EXPECT_EQ(Log(), (std::vector<std::string>{"parent@2", "frame0@2", "parent after start@2", "frame1@3"}));
}

TEST(Routine, SceneLoadStopsRoutinesOfItsObjects) {
    Fixture f;
    Coroutine c = f.b->StartCoroutine(f.b->Forever());
    f.w.LoadScene([] {});
    f.w.Step(3);
    EXPECT_FALSE(c.running());
    // Forever notes only after its first wait, so an empty log means that it was never resumed.
    EXPECT_TRUE(Log().empty());
}

// ---- repeating calls ----

TEST(Invoke, RepeatingFirstAfterDelayThenEveryPeriod) {
    Fixture f;
    std::vector<int> frames;
    // 0.1 s is 6 frames. The first call comes at 1 + 6 = 7 and the others every 6 frames, up to
    // 31; the steps end at frame 32.
    f.b->InvokeRepeating(
        "MinusCash", [&] { frames.push_back(Time::frameCount()); }, 0.1f, 0.1f);
    EXPECT_TRUE(f.b->IsInvoking("MinusCash"));
    EXPECT_TRUE(f.b->IsInvoking());
    EXPECT_FALSE(f.b->IsInvoking("Other"));
    f.w.Step(31);
    EXPECT_EQ(frames, (std::vector<int>{7, 13, 19, 25, 31}));
    f.b->CancelInvoke("MinusCash");
    EXPECT_FALSE(f.b->IsInvoking("MinusCash"));
    EXPECT_FALSE(f.b->IsInvoking());
    f.w.Step(20);
    EXPECT_EQ(frames.size(), 5u);
}

TEST(Invoke, CancelFromInsideTheCall) {
    Fixture f;
    int amountMoney = 3, runs = 0;
    f.b->InvokeRepeating(
        "MinusCash",
        [&] {
            ++runs;
            // Cancelling from within the call is allowed and takes effect at once: the count goes
            // 2, 1, 0 and the third call is the last, although 60 frames leave room for many more.
            if (--amountMoney <= 0) f.b->CancelInvoke("MinusCash");
        },
        0.05f, 0.05f);
    f.w.Step(60);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(f.b->IsInvoking("MinusCash"));
}

TEST(Invoke, CancelThenRestartInsideTheCall) {
    Fixture f;
    std::vector<int> frames;
    std::function<void()> minus = [&] {
        frames.push_back(Time::frameCount());
        // The cancel must apply to the old entry only. The one made on the next line under the
        // same name has to survive and counts its delay from the current frame: 7, then 13, then
        // 19.
        f.b->CancelInvoke("MinusCash");
        if (frames.size() < 3) f.b->InvokeRepeating("MinusCash", minus, 0.1f, 0.1f);
    };
    f.b->InvokeRepeating("MinusCash", minus, 0.1f, 0.1f);
    f.w.Step(40);
    EXPECT_EQ(frames, (std::vector<int>{7, 13, 19}));
}

TEST(Invoke, GoesOnWhileDisabledOrInactiveEndsWithTheBehaviour) {
    Fixture f;
    int runs = 0;
    // With delay and period both 0 the call comes once per frame. It has no name, so IsInvoking()
    // finds it while a lookup by name does not.
    f.b->InvokeRepeating([&] { ++runs; }, 0.0f, 0.0f);
    f.b->SetEnabled(false);
    // Two frames with the component disabled and two with the object inactive all count, unlike
    // routines, which deactivation ends.
    f.w.Step(2);
    f.go->SetActive(false);
    f.w.Step(2);
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(f.b->IsInvoking());
    EXPECT_FALSE(f.b->IsInvoking("x"));
    f.go->SetActive(true);
    Object::Destroy(f.b);
    f.w.Step(3);
    EXPECT_EQ(runs, 5);  // the frame of the Destroy still runs it
}

TEST(Invoke, OneShotAndCancelAll) {
    Fixture f;
    int once = 0, rep = 0;
    f.b->Invoke([&] { ++once; }, 0.2f);
    // 0.2 s is 12 frames, so 30 frames would show a second call if there were one. A finished
    // one-shot no longer counts as pending.
    f.w.Step(30);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(f.b->IsInvoking());
    f.b->InvokeRepeating(
        "a", [&] { ++rep; }, 0.0f, 0.1f);
    f.b->InvokeRepeating(
        "b", [&] { ++rep; }, 0.0f, 0.1f);
    f.b->Invoke(
        "c", [&] { ++rep; }, 10.0f);
    // Both repeating calls have no delay and run in this frame; "c" is still 10 s away.
    f.w.Step(1);
    EXPECT_EQ(rep, 2);
    // Without a name it cancels everything on the behaviour, the pending one-shot included.
    f.b->CancelInvoke();
    f.w.Step(30);
    EXPECT_EQ(rep, 2);
    EXPECT_FALSE(f.b->IsInvoking("c"));
}

TEST(Invoke, DestroyingTheOwnerInsideTheCall) {
    Fixture f;
    int runs = 0;
    f.b->InvokeRepeating(
        [&] {
            ++runs;
            // Destroys the behaviour whose call is in progress. The callback uses only the test's
            // own variables, and no further call may follow although the period is 0.
            Object::DestroyImmediate(f.go);
        },
        0.0f, 0.0f);
    f.w.Step(5);
    EXPECT_EQ(runs, 1);
}

TEST(Invoke, RunsAfterRoutinesInTheFrame) {
    Fixture f;
    std::vector<std::string> order;
    // Registered before the routine, so the order found below comes from the frame's phases and
    // not from the order of registration.
    f.b->Invoke([&] { order.push_back("invoke"); }, 0.0f);
    f.b->StartCoroutine([](std::vector<std::string>* order) -> Routine {
        co_await NextFrame{};
        order->push_back("routine");
    }(&order));
    f.w.Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"routine", "invoke"}));
}
