#pragma once
// Tweens: a value driven from its current value to an end value over a duration, with an easing.
// The tween runner (an EngineModule at ModuleOrder::Tweens) advances every tween once per frame in
// step 5, after Update, the timers and the routines, before the repeating calls and LateUpdate.
//
//     tween::MoveX(t, p.x + 15 * f.x, 1.0f);                            // x only; y and z stay free
//     tween::MoveY(t, 5.0f, 0.5f).OnComplete([t] { tween::MoveY(t, 0.0f, 0.5f); });
//     tween::Rotate(parent, {0, 0, 0}, 1.5f);                           // the shortest way
//     flare = tween::To([r] { return r->x; }, [r](float x) { r->x = x; }, endX, time, r)
//                 .SetEase(Ease::Linear).SetAutoKill(false).SetRecyclable(true)
//                 .OnComplete([this] { /* later: */ flare.Restart(); });
//     tween::Float(15.0f, 0.0f, useTime, [bot](float y) { bot->SetOffsetY(y); }, bot);
//
// Rules:
// - A tween made in a frame first advances in the next frame's tick (like timers); its start value
//   is read then (after its delay, if any), not when it is made.
// - Each tick adds Time::deltaTime() (unscaled with SetIgnoreTimeScale) to its elapsed time, sets
//   the value for the eased progress, then calls OnUpdate. The tick at which the elapsed time reaches
//   the duration (within 1e-5 s) sets the end value exactly and calls OnComplete, once; then the
//   tween is killed unless SetAutoKill(false), in which case it stays, complete, until Restart or
//   Kill. A tween of duration 0 completes at its first tick.
// - A tween with a target (the transform of the transform tweens, the optional object of To and
//   Float) ends quietly, without callbacks, once its target is destroyed. Deactivation does not
//   stop tweens. A scene load kills, quietly, the tweens without a target, unless SetGlobal().
// - Handles: copies refer to the same tween; a handle to a killed tween is inert (never reaches
//   another tween, recycled or not). Calls on an empty or killed handle do nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/core/ReentrantList.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class TweenRunner;

namespace detail {
// One tween. Subclasses read the start value and set the value for a progress.
struct TweenState {
    virtual ~TweenState() = default;
    virtual void Capture() = 0;              // reads the start value
    virtual void Apply(float progress) = 0;  // progress 0 = start, 1 = end; eases may go beyond

    TweenRunner* runner = nullptr;
    Ref<Object> target;
    bool hasTarget = false;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    bool autoKill = true;
    bool recyclable = false;
    bool ignoreTimeScale = false;
    bool captured = false;
    bool playing = true;
    bool complete = false;
    bool ended = false;    // killed
    bool global = false;   // kept across scene loads
    int frame = 0;         // made or restarted in this frame: no advance in it
    double elapsed = 0.0;  // seconds of the tween itself
    double delayLeft = 0.0;
    std::uint32_t generation = 0;  // bumped by Restart, so a callback that restarts is noticed
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

template <class T>
struct ValueTween final : TweenState {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};
    T to{};
    void Capture() override { from = getter(); }
    void Apply(float p) override { setter(from + (to - from) * p); }
};

// From a fixed start value: nothing is read.
template <class T>
struct VirtualTween final : TweenState {
    std::function<void(T)> onValue;
    T from{};
    T to{};
    void Capture() override {}
    void Apply(float p) override { onValue(from + (to - from) * p); }
};
}  // namespace detail

// The handle of a tween. Setters return the handle for chaining.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Waits this long (in the tween's time) before reading its start value and moving.
    Tween& SetDelay(float seconds);
    // false: the tween stays after completing (complete, at its end value) until Restart or Kill.
    Tween& SetAutoKill(bool autoKill = true);
    // Lets the tween's storage be reused once it is killed; handles never reach a reused tween, so
    // nothing observable changes.
    Tween& SetRecyclable(bool recyclable = true);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Ends the tween quietly when `target` is destroyed (To and Float take it as an argument too).
    Tween& SetTarget(const Object* target);
    // Keeps a tween without a target across scene loads (otherwise a load kills it). Only for work
    // that belongs to the whole run of the app, never to a scene.
    Tween& SetGlobal(bool global = true);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // Back to the start value at once, then plays from the beginning (its delay included) from
    // the next tick. Works on a complete tween that was not auto-killed, also from its OnComplete.
    void Restart();
    // Ends the tween where it is, without callbacks; with complete = true it first jumps to the end
    // and calls OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and completes (OnUpdate, then OnComplete; then the auto-kill).
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;    // not killed
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;  // reached its end and not restarted since
    float Elapsed() const;
    float Duration() const;
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenRunner;  // the only maker of handles
    explicit Tween(std::weak_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::TweenState> Live() const;
    std::weak_ptr<detail::TweenState> state_;
};

class TweenRunner final : public EngineModule {
public:
    static constexpr double kTimeTolerance = 1e-5;

    ~TweenRunner() override;
    ModuleOrder order() const override { return ModuleOrder::Tweens; }
    void Tick() override;

    // Starts a tween (target and duration already set on it).
    Tween Add(std::shared_ptr<detail::TweenState> state);
    // Kills every tween whose target is `target`; returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    // Kills, quietly, every tween without a target that was not made global.
    void SceneUnloading() override;
    // Active tweens.
    int count() const { return tweens_.count(); }

private:
    friend class Tween;  // Kill and Complete end the tween through the runner
    void KillState(detail::TweenState& s);
    void KillTween(detail::TweenState& s, bool complete);
    void CompleteState(detail::TweenState& s);
    // One tick of a playing tween: its delay, then its value, OnUpdate and the completion.
    void Advance(detail::TweenState& s, double step);

    ReentrantList<detail::TweenState> tweens_;
};

namespace tween {

TweenRunner& Runner();

// Any value through a getter and a setter (float, Vector2, Vector3, Vector4, or any type with
// +, - and * float). The getter is read when the tween starts.
template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
         const Object* target = nullptr) {
    auto s = std::make_shared<detail::ValueTween<T>>();
    s->getter = std::move(getter);
    s->setter = std::move(setter);
    s->to = to;
    s->duration = duration;
    s->hasTarget = target != nullptr;
    s->target = Ref<Object>(const_cast<Object*>(target));
    return Runner().Add(std::move(s));
}
inline Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                const Object* target = nullptr) {
    return To<float>(std::move(getter), std::move(setter), to, duration, target);
}

// A value from `from` to `to`, handed to `onValue` at each step (nothing is read).
template <class T>
Tween Virtual(T from, T to, float duration, std::function<void(T)> onValue, const Object* target = nullptr) {
    auto s = std::make_shared<detail::VirtualTween<T>>();
    s->onValue = std::move(onValue);
    s->from = from;
    s->to = to;
    s->duration = duration;
    s->hasTarget = target != nullptr;
    s->target = Ref<Object>(const_cast<Object*>(target));
    return Runner().Add(std::move(s));
}
inline Tween Float(float from, float to, float duration, std::function<void(float)> onValue,
                   const Object* target = nullptr) {
    return Virtual<float>(from, to, duration, std::move(onValue), target);
}

// World position, whole or one axis (the other axes stay free for other tweens or code).
Tween Move(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
// Local position.
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
// World / local rotation to Euler angles (degrees), the shortest way (spherical interpolation).
Tween Rotate(Transform* t, Vector3 eulerDegrees, float duration);
Tween LocalRotate(Transform* t, Vector3 eulerDegrees, float duration);
// Local scale.
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float uniform, float duration);

// Kills every tween of `target` (a transform, or the target given to To / Float).
int Kill(const Object* target, bool complete = false);

}  // namespace tween
}  // namespace engine
