/*
 * Drives routines and delayed calls, both kept in lists that callbacks may change during a walk.
 * Each Tick counts down the waits and then resumes the routine's leaf or runs the callback.
 * Starting an entry raises a counter in its owner and ending it lowers that counter once; the stop
 * and cancel methods return early at zero, so a missed or doubled change would leave entries
 * running or cost needless walks.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/MonoBehaviour.h"

namespace engine {

// ---- routines ----

RoutineRunner::~RoutineRunner() {
    for (auto& s : states_.entries())
        if (!s->ended) {
            // Without an owner, Finish leaves the behaviour's counter alone.
            s->owner = nullptr;
            Finish(*s);
        }
}

Coroutine RoutineRunner::Start(MonoBehaviour* owner, Routine routine) {
    auto s = std::make_shared<detail::RoutineState>();
    s->root = routine.release();
    s->root.promise().state = s.get();
    s->leaf = s->root;
    s->owner = owner;
    s->deactivations = owner->gameObject()->deactivationCount();
    s->waitFrame = Time::frameCount();
    // Listing and counting come before the first resume, because a routine that never waits is
    // finished inside Resume, which ends the entry and lowers the count again.
    states_.Add(s);
    ++owner->routineCount_;
    Resume(*s);  // up to its first wait
    return Coroutine(s);
}

void RoutineRunner::Resume(detail::RoutineState& s) {
    s.running = true;  // a stop from inside takes effect when it returns here
    s.leaf.resume();
    s.running = false;
    // Covers a routine that ran to its end, was stopped from inside or threw. Otherwise it is
    // suspended at a new wait and stays listed.
    if (s.root.done() || s.stopped || s.failed) Finish(s);
}

void RoutineRunner::Stop(const Coroutine& routine) {
    if (auto s = routine.state_.lock()) Stop(*s);
}

void RoutineRunner::Stop(detail::RoutineState& s) {
    if (s.ended) return;
    s.stopped = true;
    // A coroutine frame must not be destroyed while it is executing, so a running routine is only
    // marked here and Resume finishes it.
    if (!s.running) Finish(s);  // a running routine is finished when it next waits
}

void RoutineRunner::Finish(detail::RoutineState& s) {
    if (!states_.End(s)) return;
    if (s.owner) --s.owner->routineCount_;
    s.owner = nullptr;
    s.condition = nullptr;
    // The handle is taken out before destroy(), since that runs the destructors of the routine's
    // locals, and code called from them should find the state already cleared.
    auto root = std::exchange(s.root, {});
    s.leaf = {};
    if (root) root.destroy();  // with the frames of the routines it awaits
}

void RoutineRunner::StopAll(MonoBehaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    states_.Walk([&](detail::RoutineState& s) {
        if (s.owner == owner) Stop(s);
    });
}

void RoutineRunner::Forget(MonoBehaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    states_.Walk([&](detail::RoutineState& s) {
        if (s.owner != owner) return;
        Stop(s);
        // Happens when a routine destroys its own behaviour. The count is lowered here and the
        // owner cleared, so the later Finish does not touch a destroyed object.
        if (!s.ended) {  // running: it ends at its next wait, without its owner
            --owner->routineCount_;
            s.owner = nullptr;
        }
    });
}

int RoutineRunner::count() const {
    return states_.count();
}

// Counts the wait down as well as testing it, so it must run once per tick. With frames of 0.02 s,
// a wait of 0.05 s leaves 0.03, 0.01 and then -0.01, and ends on the third frame.
bool RoutineRunner::Ready(detail::RoutineState& s, int frame) {
    using Wait = detail::RoutineState::Wait;
    if (s.waitFrame >= frame) return false;  // never in the frame the wait began
    switch (s.wait) {
        case Wait::None:
            return true;
        case Wait::Frames:
            return --s.framesLeft <= 0;
        case Wait::Seconds:
            s.remaining -= Time::deltaTime();
            return s.remaining <= kTimeTolerance;
        case Wait::Realtime:
            s.remaining -= Time::unscaledDeltaTime();
            return s.remaining <= kTimeTolerance;
        case Wait::Until:
            return !s.condition || s.condition();
        case Wait::While:
            return !s.condition || !s.condition();
    }
    return true;
}

void RoutineRunner::Tick() {
    const int frame = Time::frameCount();
    states_.Walk([&](detail::RoutineState& s) {
        GameObject* go = s.owner ? s.owner->gameObject() : nullptr;
        // Checked before the wait is counted, so a routine whose object went inactive never gets
        // another resume.
        if (!go || go->isDestroying() || !go->activeInHierarchy() ||
            go->deactivationCount() != s.deactivations) {
            Stop(s);
            return;
        }
        bool ready = false;
        if (!Guarded("the wait of a routine", s.owner, [&] { ready = Ready(s, frame); })) {
            Stop(s);
            return;
        }
        if (ready) Resume(s);
    });
}

// ---- repeating calls ----

InvokeRunner::~InvokeRunner() = default;

void InvokeRunner::Add(MonoBehaviour* owner, std::string name, bool named, std::function<void()> callback,
                       float delay, float period, bool repeat) {
    auto c = std::make_unique<Call>();
    c->owner = owner;
    c->name = std::move(name);
    c->named = named;
    c->repeat = repeat;
    c->period = period;
    c->remaining = delay;
    c->frame = Time::frameCount();
    c->callback = std::move(callback);
    calls_.Add(std::move(c));
    ++owner->invokeCount_;
}

// The callback is left in place, because a call may cancel itself while that callback is running.
void InvokeRunner::CancelCall(Call& c) {
    if (!calls_.End(c)) return;
    if (c.owner) --c.owner->invokeCount_;
    c.owner = nullptr;
}

void InvokeRunner::Cancel(MonoBehaviour* owner) {
    if (!owner || owner->invokeCount_ == 0) return;
    calls_.Walk([&](Call& c) {
        if (c.owner == owner) CancelCall(c);
    });
}

void InvokeRunner::Cancel(MonoBehaviour* owner, std::string_view name) {
    if (!owner || owner->invokeCount_ == 0) return;
    calls_.Walk([&](Call& c) {
        if (c.owner == owner && c.named && c.name == name) CancelCall(c);
    });
}

bool InvokeRunner::Pending(const MonoBehaviour* owner, std::string_view name) const {
    if (!owner || owner->invokeCount_ == 0) return false;
    // Ended calls can still be in the list, hence the check. Unnamed calls never match, even for
    // an empty name.
    for (auto& c : calls_.entries())
        if (!c->ended && c->owner == owner && c->named && c->name == name) return true;
    return false;
}

void InvokeRunner::Tick() {
    const int frame = Time::frameCount();
    const double dt = Time::deltaTime();
    calls_.Walk([&](Call& c) {
        if (c.frame >= frame) return;
        c.remaining -= dt;
        if (c.remaining > RoutineRunner::kTimeTolerance) return;
        MonoBehaviour* owner = c.owner;
        if (c.repeat) {
            // Overshoot carries into the next period: with a period of 0.5 s, a call made at -0.1
            // leaves 0.4. Calls missed in a long frame are dropped: -0.25 with a period of 0.1
            // becomes 0, not a backlog.
            c.remaining = c.period > 0.0f ? std::max(c.remaining + c.period, 0.0) : 0.0;
        } else {
            // Ended before the callback runs, so inside it IsInvoking no longer counts this call
            // and the same name can be scheduled again. The owner was saved above because this
            // clears it.
            CancelCall(c);
        }
        // The callback may cancel this call or others, add calls, or destroy the owner.
        Guarded(c.named ? c.name.c_str() : "an invoke", owner, [&] { c.callback(); });
    });
}

}  // namespace engine
