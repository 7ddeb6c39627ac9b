/*
 * Advances values over time and gives callers handles to steer them. A handle holds a weak
 * reference to a shared state, so its calls do nothing once that state is gone or ended, and the
 * runner's list keeps the state alive. On each tick the runner uses up the delay, reads the start
 * value once, applies the eased progress and then runs the callbacks. A callback may restart or
 * kill its own tween, so the code after a callback compares the state's generation and ended flag
 * before it goes on. The transform functions at the end build one kind of state and hand it to the
 * runner.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Calls a callback stored in the tween, safe against the callback replacing it.
void Call(std::function<void()>& slot) {
    // The function is moved to a local first, so a callback that assigns a new one to the slot
    // does not destroy the one still running. It goes back only if the slot is still empty: a
    // replacement stays, and a restarted tween can call the old one again.
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (!slot) slot = std::move(fn);
}

// The flag tells a tween that never had a target from one whose target was destroyed; the
// reference is empty in both cases.
bool TargetGone(const detail::TweenState& s) {
    return s.hasTarget && !s.target;
}
}  // namespace

// ---- Tween ----

std::shared_ptr<detail::TweenState> Tween::Live() const {
    // The returned pointer also keeps the state alive for the caller while a callback runs, even
    // if that callback ends the tween.
    auto s = state_.lock();
    return s && !s->ended ? s : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = Live()) {
        s->delay = seconds > 0.0f ? seconds : 0.0f;
        // Once the start value is read the wait is over, so a later change is only stored and
        // takes effect at the next Restart.
        if (!s->captured) s->delayLeft = s->delay;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto s = Live()) s->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRecyclable(bool recyclable) {
    if (auto s = Live()) s->recyclable = recyclable;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto s = Live()) s->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto s = Live()) {
        // A null target makes the tween targetless again, so a scene unload can end it.
        s->hasTarget = target != nullptr;
        s->target = Ref<Object>(const_cast<Object*>(target));
    }
    return *this;
}

Tween& Tween::SetGlobal(bool global) {
    if (auto s = Live()) s->global = global;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = Live()) s->onUpdate = std::move(callback);
    return *this;
}

void Tween::Restart() {
    auto s = Live();
    if (!s) return;
    if (TargetGone(*s)) {
        s->runner->KillState(*s);
        return;
    }
    s->elapsed = 0.0;
    s->delayLeft = s->delay;
    s->complete = false;
    s->playing = true;
    // Stamped with this frame, the tween is skipped by Tick until the next one.
    s->frame = Time::frameCount();
    // Tells a CompleteState or Advance further up the call stack that its work is out of date.
    ++s->generation;
    // A tween that has not started has no start value to go back to. One that has keeps the value
    // it first read; it is not read again.
    if (s->captured) s->Apply(0.0f);
}

void Tween::Kill(bool complete) {
    if (auto s = Live()) s->runner->KillTween(*s, complete);
}

void Tween::Complete() {
    auto s = Live();
    if (!s || s->complete) return;
    if (TargetGone(*s)) {
        s->runner->KillState(*s);
        return;
    }
    // A tween completed before its first tick still needs its start value, both to compute the end
    // and for a later Restart.
    if (!s->captured) {
        s->Capture();
        s->captured = true;
    }
    s->elapsed = s->duration;
    s->delayLeft = 0.0;
    s->Apply(1.0f);
    // If onUpdate restarts the tween, completing it afterwards would undo the restart.
    const auto gen = s->generation;
    Call(s->onUpdate);
    if (s->ended || s->generation != gen) return;
    s->runner->CompleteState(*s);
}

void Tween::Pause() {
    if (auto s = Live()) s->playing = false;
}

void Tween::Play() {
    if (auto s = Live()) s->playing = true;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    auto s = Live();
    return s && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
    auto s = Live();
    return s && s->complete;
}

float Tween::Elapsed() const {
    auto s = Live();
    return s ? static_cast<float>(s->elapsed) : 0.0f;
}

float Tween::Duration() const {
    auto s = Live();
    return s ? s->duration : 0.0f;
}

// ---- TweenRunner ----

TweenRunner::~TweenRunner() {
    // Handles can outlive the runner. Marking the states ended keeps them from following a pointer
    // to it.
    for (auto& s : tweens_.entries()) s->ended = true;
}

Tween TweenRunner::Add(std::shared_ptr<detail::TweenState> s) {
    s->runner = this;
    s->frame = Time::frameCount();
    s->delayLeft = s->delay;
    // Made before the state is moved into the list, which leaves s empty.
    Tween handle{std::weak_ptr<detail::TweenState>(s)};
    tweens_.Add(std::move(s));
    return handle;
}

void TweenRunner::KillState(detail::TweenState& s) {
    tweens_.End(s);  // removed after the walk that runs
}

void TweenRunner::CompleteState(detail::TweenState& s) {
    // Set before the callback, so a Complete call made inside it returns at once and does not
    // recurse.
    s.complete = true;
    const auto gen = s.generation;
    Call(s.onComplete);
    if (s.ended || s.generation != gen) return;  // killed or restarted by its callback
    if (s.autoKill) KillState(s);
}

int TweenRunner::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    tweens_.Walk([&](detail::TweenState& s) {
        if (!s.hasTarget || s.target.get() != target) return;
        KillTween(s, complete);
        ++n;
    });
    return n;
}

void TweenRunner::SceneUnloading() {
    tweens_.Walk([this](detail::TweenState& s) {
        // Tweens with a target are left alone here; Tick ends them once the target is gone.
        if (!s.hasTarget && !s.global) KillState(s);
    });
}

void TweenRunner::KillTween(detail::TweenState& s, bool complete) {
    // A complete tween skips the jump, so onComplete does not run twice for one play, and so does
    // one whose target is gone, since there is nothing left to write to. Unlike Complete, this
    // path does not call onUpdate.
    if (complete && !s.complete && !TargetGone(s)) {
        if (!s.captured) {
            s.Capture();
            s.captured = true;
        }
        s.elapsed = s.duration;
        s.Apply(1.0f);
        s.complete = true;
        const auto gen = s.generation;
        Call(s.onComplete);
        // A tween restarted by its onComplete stays alive instead of being killed below.
        if (s.ended || s.generation != gen) return;
    }
    KillState(s);
}

void TweenRunner::Tick() {
    const int frame = Time::frameCount();
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    tweens_.Walk([&](detail::TweenState& s) {
        // A tween that stays when complete, or a paused one, still ends with its target.
        if (TargetGone(s)) {
            KillState(s);
            return;
        }
        // A tween made in frame 10 first advances in frame 11.
        if (!s.playing || s.complete || s.frame >= frame) return;
        const double step = s.ignoreTimeScale ? udt : dt;
        if (!Guarded("a tween", s.hasTarget ? s.target.get() : nullptr, [&] { Advance(s, step); }))
            KillState(s);
    });
}

void TweenRunner::Advance(detail::TweenState& s, double step) {
    if (s.delayLeft > 0.0) {
        s.delayLeft -= step;
        if (s.delayLeft > kTimeTolerance) return;
        // With 0.02 s of delay left and a step of 0.05 s, delayLeft becomes -0.03 and the tween
        // moves on by 0.03 s in this same tick.
        step = s.delayLeft < 0.0 ? -s.delayLeft : 0.0;  // what is left of this frame
        s.delayLeft = 0.0;
    }
    if (!s.captured) {
        s.Capture();
        s.captured = true;
    }
    s.elapsed += step;
    // The tolerance absorbs rounding in the summed steps: with a duration of 1 s, 0.999995 counts
    // as finished.
    const bool done = s.elapsed >= s.duration - kTimeTolerance;
    if (done) s.elapsed = s.duration;
    // A finished tween skips the division, which a duration of 0 would otherwise turn into a
    // division by zero.
    const float p = done ? 1.0f : EaseValue(s.ease, static_cast<float>(s.elapsed / s.duration));
    s.Apply(p);
    const auto gen = s.generation;
    Call(s.onUpdate);
    if (s.ended || s.generation != gen) return;
    if (done) CompleteState(s);
}

// ---- transform tweens ----

namespace {
enum class What : std::uint8_t { Position, LocalPosition, Rotation, LocalRotation, Scale };

struct TransformTween final : detail::TweenState {
    Transform* t = nullptr;  // valid while the target (this transform) lives
    What what = What::Position;
    int axis = -1;  // -1: the whole vector
    Vector3 from{0.0f}, to{0.0f};
    Quaternion qfrom{1, 0, 0, 0}, qto{1, 0, 0, 0};

    // Capture and Apply handle the two rotation kinds themselves, so only the vector kinds get
    // here.
    Vector3 Read() const {
        switch (what) {
            case What::Position:
                return t->position();
            case What::LocalPosition:
                return t->localPosition();
            case What::Scale:
                return t->localScale();
            default:
                return Vector3(0.0f);
        }
    }
    void Write(const Vector3& v) const {
        switch (what) {
            case What::Position:
                t->SetPosition(v);
                break;
            case What::LocalPosition:
                t->SetLocalPosition(v);
                break;
            case What::Scale:
                t->SetLocalScale(v);
                break;
            default:
                break;
        }
    }
    void Capture() override {
        if (what == What::Rotation)
            qfrom = t->rotation();
        else if (what == What::LocalRotation)
            qfrom = t->localRotation();
        else
            from = Read();
    }
    void Apply(float p) override {
        if (what == What::Rotation || what == What::LocalRotation) {
            // glm::slerp takes the shorter arc; the end is set exactly.
            Quaternion q = p >= 1.0f ? qto : glm::normalize(glm::slerp(qfrom, qto, p));
            if (what == What::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            return;
        }
        if (axis < 0) {
            Write(p >= 1.0f ? to : from + (to - from) * p);
            return;
        }
        // Reading afresh at each step lets MoveX and MoveY run on one transform together, each
        // changing its own component.
        Vector3 v = Read();  // the other axes as they are now
        // Going from 2 to 10 at progress 0.25 gives 2 + 8 * 0.25 = 4.
        v[axis] = p >= 1.0f ? to[axis] : from[axis] + (to[axis] - from[axis]) * p;
        Write(v);
    }
};

Tween Make(Transform* t, What what, int axis, Vector3 to, float duration) {
    if (!t) return {};  // nothing to move: an empty handle
    auto s = std::make_shared<TransformTween>();
    s->t = t;
    s->what = what;
    s->axis = axis;
    s->to = to;
    // The angles are converted once here; rotations then blend between quaternions and do not use
    // the from and to vectors.
    if (what == What::Rotation || what == What::LocalRotation) s->qto = Quat::Euler(to);
    s->duration = duration;
    s->hasTarget = true;
    // The moved transform is its own target, so its destruction ends the tween before the raw
    // pointer is used again.
    s->target = Ref<Object>(t);
    return tween::Runner().Add(std::move(s));
}

// The zeros in the other components are never written, because a single-axis tween uses only
// to[axis].
Vector3 Axis(int axis, float v) {
    Vector3 out(0.0f);
    out[axis] = v;
    return out;
}
}  // namespace

namespace tween {

TweenRunner& Runner() {
    return Engine::Current().Module<TweenRunner>();
}

Tween Move(Transform* t, Vector3 to, float d) {
    return Make(t, What::Position, -1, to, d);
}
Tween MoveX(Transform* t, float to, float d) {
    return Make(t, What::Position, 0, Axis(0, to), d);
}
Tween MoveY(Transform* t, float to, float d) {
    return Make(t, What::Position, 1, Axis(1, to), d);
}
Tween MoveZ(Transform* t, float to, float d) {
    return Make(t, What::Position, 2, Axis(2, to), d);
}
Tween LocalMove(Transform* t, Vector3 to, float d) {
    return Make(t, What::LocalPosition, -1, to, d);
}
Tween LocalMoveX(Transform* t, float to, float d) {
    return Make(t, What::LocalPosition, 0, Axis(0, to), d);
}
Tween LocalMoveY(Transform* t, float to, float d) {
    return Make(t, What::LocalPosition, 1, Axis(1, to), d);
}
Tween LocalMoveZ(Transform* t, float to, float d) {
    return Make(t, What::LocalPosition, 2, Axis(2, to), d);
}
Tween Rotate(Transform* t, Vector3 euler, float d) {
    return Make(t, What::Rotation, -1, euler, d);
}
Tween LocalRotate(Transform* t, Vector3 euler, float d) {
    return Make(t, What::LocalRotation, -1, euler, d);
}
Tween Scale(Transform* t, Vector3 to, float d) {
    return Make(t, What::Scale, -1, to, d);
}
Tween Scale(Transform* t, float uniform, float d) {
    return Make(t, What::Scale, -1, Vector3(uniform), d);
}

int Kill(const Object* target, bool complete) {
    // Without a current engine or a runner there is nothing to kill, and the count is 0.
    if (!Engine::HasCurrent()) return 0;
    auto* r = Engine::Current().FindModule<TweenRunner>();
    return r ? r->KillTweensOf(target, complete) : 0;
}

}  // namespace tween
}  // namespace engine
