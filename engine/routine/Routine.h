#pragma once
// Resumable routines on C++20 coroutines. A routine is a member function returning Routine:
//
//     engine::Routine Hit() {
//         co_await engine::NextFrame{};
//         DisableCurrentTransport();
//         co_await engine::WaitForSeconds{3.0f};
//         collider->SetEnabled(true);
//     }
//     ... StartCoroutine(Hit());
//
// MonoBehaviour::StartCoroutine runs it at once up to its first wait, then the routine runner
// (an EngineModule at ModuleOrder::Routines, step 5 of the frame: after Update, before
// LateUpdate) resumes it when its wait is over. A wait never ends in the frame it began.
// A routine stops for good when its object is deactivated or destroyed (even if the object is
// active again before the next tick), when StopCoroutine / StopAllCoroutines is called, or when
// the scene is unloaded with its object. Disabling only the component does not stop it.
//
// The routine's arguments are copied into its frame, but a lambda's captures are not: write a
// routine as a member function or a capture-less lambda taking what it needs as arguments
// (`[](Bot* b) -> Routine { ... }(this)`), never as a capturing lambda that dies first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class MonoBehaviour;

// co_await WaitForSeconds{s}: resumes on the first frame by which s seconds of scaled game time
// (Time::deltaTime summed over the frames after the wait began) have passed; s <= 0 waits one frame.
struct WaitForSeconds {
    float seconds = 0.0f;
};
// Same with unscaled time (Time::unscaledDeltaTime): runs on while the game is paused by timeScale 0.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// co_await NextFrame{}: resumes in the next frame's routine tick.
struct NextFrame {};
// co_await WaitFrames{n}: resumes n frames later (n <= 0 counts as 1).
struct WaitFrames {
    int frames = 1;
};
// Resumes on the first tick of a later frame at which the condition holds (tested once per tick).
struct WaitUntil {
    std::function<bool()> condition;
};
// Resumes on the first tick of a later frame at which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
};

namespace detail {
struct RoutineState;
}

// The return type of a resumable routine. It does nothing until it is given to StartCoroutine or
// awaited by another routine (`co_await Other();` runs Other as a step of the caller, at once).
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept;
        void await_resume() const noexcept {}
        promise_type* promise;
    };
    // Owns the awaited routine's frame for as long as the caller waits on it.
    struct ChildAwaiter {
        explicit ChildAwaiter(Handle h) : child(h) {}
        ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        Handle child;
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitFrames w);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter(child.release()); }

        detail::RoutineState* state = nullptr;  // set when the routine starts
        std::coroutine_handle<> continuation;   // the awaiting routine, if any
    };

private:
    friend class RoutineRunner;  // takes the frame over when the routine starts
    explicit Routine(Handle h) : handle_(h) {}
    Handle release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// The handle of a started routine (StartCoroutine's result, for StopCoroutine). Empty when
// default-made or when nothing was started; copies refer to the same routine.
class Coroutine {
public:
    Coroutine() = default;
    // True until the routine ends or is stopped.
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class RoutineRunner;  // makes the handle and reads its state to stop it
    explicit Coroutine(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace engine
