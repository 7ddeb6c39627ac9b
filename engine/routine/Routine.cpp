/*
 * Coroutine side of routines, driven by the routine runner's resumes. Awaiting a wait value first
 * writes its kind and amount into the shared RoutineState; suspending then records the leaf to
 * resume and the frame the wait began, and the runner reads these to decide when to go on. An
 * awaited routine shares its caller's state, and control passes straight into it and back without
 * going through the runner.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Time.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// A routine that ends normally hands control to the one awaiting it. A root, a failure or a stop
// returns to RoutineRunner::Resume instead, which then destroys the whole chain.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation && p.state && !p.state->failed && !p.state->stopped) return p.continuation;
    return std::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(Handle h) const noexcept {
    if (auto* s = promise->state) {
        s->leaf = h;
        s->waitFrame = Time::frameCount();
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->leaf = child;
    return child;
}

// Rethrowing inside Guarded keeps the exception from leaving resume(). The failed flag then stops
// FinalAwaiter from continuing the caller, so a throw in an awaited routine ends the whole chain.
void Routine::promise_type::unhandled_exception() noexcept {
    Guarded("a routine", state ? state->owner : nullptr,
            [] { std::rethrow_exception(std::current_exception()); });
    if (state) state->failed = true;
}

namespace {
using Wait = detail::RoutineState::Wait;
void SetWait(detail::RoutineState* s, Wait w) {
    if (!s) return;
    s->wait = w;
    s->condition = nullptr;
}
}  // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    SetWait(state, Wait::Frames);
    if (state) state->framesLeft = 1;
    return {this};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitFrames w) {
    SetWait(state, Wait::Frames);
    // WaitFrames{3} begun in frame 10 is counted down to 2, 1 and 0 in frames 11, 12 and 13, and
    // resumes in 13.
    if (state) state->framesLeft = w.frames < 1 ? 1 : w.frames;
    return {this};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    SetWait(state, Wait::Seconds);
    if (state) state->remaining = w.seconds;
    return {this};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    SetWait(state, Wait::Realtime);
    if (state) state->remaining = w.seconds;
    return {this};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    SetWait(state, Wait::Until);
    if (state) state->condition = std::move(w.condition);
    return {this};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    SetWait(state, Wait::While);
    if (state) state->condition = std::move(w.condition);
    return {this};
}

bool Coroutine::running() const {
    auto s = state_.lock();
    return s && !s->ended && !s->stopped;
}

}  // namespace engine
