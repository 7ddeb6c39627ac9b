// Every runner of game callbacks under one policy: a callback that throws anything, even something
// that is no std::exception, is logged with what ran and whose it was, and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::CallLog;
using testing_support::CallRecorder;
using testing_support::TestWorld;

namespace {

// Throws an int, which a handler for std::exception alone would let through.
class Owner : public MonoBehaviour {
public:
    bool throwInUpdate = false;
    void Update() override {
        if (throwInUpdate) throw 42;
    }
    // Waiting a frame first makes the throw come from a later resume by the runner, not from the
    // StartCoroutine call in the test.
    Routine ThrowsAfterAFrame() {
        co_await NextFrame{};
        throw 42;
    }
    // Here the condition throws while the runner is polling it, not the routine's own body, so the
    // log speaks of the wait.
    Routine WaitsOnAThrowingCondition() {
        co_await WaitUntil{[]() -> bool { throw 42; }};
    }
};

struct Case {
    const char* runner;
    const char* what;  // how the log names what was running
    // Called between frames on a live owner; it only sets up the failure, which then happens
    // inside a step.
    std::function<void(Owner&)> arm;
};

TEST(CallbackFailure, ANonStandardThrowIsLoggedWithItsOwnerAndTheFrameGoesOn) {
    // The tween row names Transform because a tween belongs to the component it moves, not to the
    // script that started it.
    const Case cases[] = {
        {"hook", "Update of (anonymous namespace)::Owner on 'owner'",
         [](Owner& o) { o.throwInUpdate = true; }},
        {"invoke", "Fault of (anonymous namespace)::Owner on 'owner'",
         [](Owner& o) {
             o.Invoke(
                 "Fault", [] { throw 42; }, 0.0f);
         }},
        {"unnamed invoke", "an invoke of (anonymous namespace)::Owner on 'owner'",
         [](Owner& o) { o.Invoke([] { throw 42; }, 0.0f); }},
        {"stream", "a stream callback of (anonymous namespace)::Owner on 'owner'",
         [](Owner& o) { Observable::TimerFrame(1).TakeUntilDestroy(&o).Subscribe([] { throw 42; }); }},
        {"tween", "a tween of engine::Transform on 'owner'",
         [](Owner& o) { tween::MoveX(o.transform(), 5.0f, 1.0f).OnUpdate([] { throw 42; }); }},
        {"routine", "a routine of (anonymous namespace)::Owner on 'owner'",
         [](Owner& o) { o.StartCoroutine(o.ThrowsAfterAFrame()); }},
        {"routine wait", "the wait of a routine of (anonymous namespace)::Owner on 'owner'",
         [](Owner& o) { o.StartCoroutine(o.WaitsOnAThrowingCondition()); }},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Owner* owner = nullptr;
        w.LoadScene([&] {
            owner = GameObject::Create("owner")->AddComponent<Owner>();
            GameObject::Create("after")->AddComponent<CallRecorder>("after");
        });
        // One clean frame gets both objects going before the failure is armed; clearing the log
        // then leaves just the three frames counted below.
        w.Step(1);
        CallLog::Clear();
        c.arm(*owner);
        w.Step(3);
        EXPECT_TRUE(w.Logged(std::string(c.what) + " threw a non-standard exception")) << c.runner;
        // LateUpdate comes after every runner's tick: a throw that left the frame would skip it.
        EXPECT_EQ(CallLog::Only("after.LateUpdate").size(), 3u) << c.runner;
    }
}

TEST(CallbackFailure, ACallbackThatDestroysItsOwnerAndThrowsIsStillLogged) {
    TestWorld w;
    Owner* owner = nullptr;
    w.LoadScene([&] { owner = GameObject::Create("owner")->AddComponent<Owner>(); });
    w.Step(1);
    owner->Invoke(
        "Fault",
        [owner] {
            // The owner is gone by the time the exception is caught, so its type and name can no
            // longer be read. The log falls back to a general phrase but still gives the invoke's
            // own name, "Fault".
            Object::DestroyImmediate(owner->gameObject());
            throw 42;
        },
        0.0f);
    w.Step(2);
    EXPECT_TRUE(w.Logged("Fault of an object destroyed by the call threw a non-standard exception"));
}

}  // namespace
