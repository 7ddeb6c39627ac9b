#pragma once
// Timers and per-frame streams, driven by the frame loop (the stream runner is an EngineModule at
// ModuleOrder::Timers: step 5 of the frame, after Update, before routines, tweens and LateUpdate).
//
//     // a one-shot timer that is dropped when the component is destroyed
//     Observable::Timer(0.6f).Subscribe([this] { Sink(); }).AddTo(this);
//     // an interval that ends when its object is disabled and while a condition holds
//     Observable::Interval(period).TakeWhile([this] { return cam->speed < startSpeed; })
//         .TakeUntilDisable(gameObject()).Subscribe([this] { Boost(); });
//     // a per-frame stream kept in a handle and disposed from inside its own callback
//     fly = Observable::EveryUpdate().TakeUntilDisable(gameObject()).Subscribe([this] {
//         if (Climb()) fly.Dispose();
//     });
//
// Rules:
// - Time is scaled game time: each tick adds Time::deltaTime() of that frame.
// - A subscription never fires in the frame it was made (in a callback or anywhere else): its
//   first tick is the next frame's. Timer(0) and TimerFrame(0) fire on that first tick.
// - A timer of s seconds fires on the first tick at which the frame times summed since the
//   subscription reach s, within kTimeTolerance (so a 0.3 s timer at 60 frames per second fires
//   on the 18th tick: 18 frames of 1/60 s are 0.3 s; float rounding does not push it to the 19th).
// - Values: Timer and TimerFrame send 0 once, then complete; Interval sends 0, 1, 2, ... one per
//   period (at most one per tick, the remainder carried); EveryUpdate sends 0, 1, 2, ... each tick.
// - Ties are tested at each tick before anything is sent, so nothing is sent after the tie ended
//   the stream, even within the frame of a deactivation.
// - A scene load ends, quietly, every subscription tied to nothing, unless its stream was made
//   Global() on purpose (the launcher's frame count); tied ones end with their objects.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/ReentrantList.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Object;

namespace detail {
enum class StreamSource : std::uint8_t { Timer, TimerFrame, Interval, EveryUpdate };
enum class StreamOpKind : std::uint8_t { Where, TakeWhile, Take };
struct StreamOp {
    StreamOpKind kind;
    std::function<bool(std::int64_t)> predicate;
    int count = 0;
};
enum class StreamTieKind : std::uint8_t { DisableObject, DisableComponent, Destroy };
struct StreamTie {
    StreamTieKind kind;
    Ref<Object> target;               // the object or component whose life ends the stream
    GameObject* object = nullptr;     // the object whose activity is watched (Disable ties)
    Component* component = nullptr;   // DisableComponent: the component whose enabled state is watched
    std::uint32_t deactivations = 0;  // the object's deactivationCount() at the subscription
    std::uint32_t disables = 0;       // DisableComponent: the component's disableCount() then
};
struct StreamSub;
}  // namespace detail

// The handle of a running subscription. Copies refer to the same subscription; an empty handle
// (default-made) does nothing. Dropping the handle does not end the subscription.
class Subscription {
public:
    Subscription() = default;

    // Ends the subscription: nothing more is sent, onCompleted is not called. Safe to call twice,
    // from inside its own callbacks, after it completed or after its tie ended it.
    void Dispose();
    // True until it completes, is disposed or its tie ends it.
    bool active() const;
    explicit operator bool() const { return active(); }

    // Disposes the subscription when the object (or the component, or its object) is destroyed.
    Subscription& AddTo(GameObject* object);
    Subscription& AddTo(Component* component);

private:
    friend class Stream;  // the only maker of subscriptions
    explicit Subscription(std::weak_ptr<detail::StreamSub> s) : sub_(std::move(s)) {}
    std::weak_ptr<detail::StreamSub> sub_;
};

// A recipe of a stream: a source, then filters and ties in the order written. Nothing runs
// until Subscribe; one recipe may be subscribed several times.
class Stream {
public:
    using Value = std::int64_t;

    // Sends only the values for which the predicate holds. The predicate takes the value or nothing.
    template <class F>
    Stream Where(F predicate) const {
        return With({detail::StreamOpKind::Where, Predicate(std::move(predicate)), 0});
    }
    // Sends values while the predicate holds; the first value that fails it completes the stream
    // (the value is not sent; onCompleted is called).
    template <class F>
    Stream TakeWhile(F predicate) const {
        return With({detail::StreamOpKind::TakeWhile, Predicate(std::move(predicate)), 0});
    }
    // Completes the stream after `count` values (count <= 0: at its first tick, sending nothing).
    Stream Take(int count) const { return With({detail::StreamOpKind::Take, nullptr, count}); }

    // Ends the stream when the object stops being active in the hierarchy after the subscription
    // (even if it is active again before the next tick), or is destroyed. An object that is
    // inactive when the subscription is made does not end it: only a later deactivation does.
    // onCompleted is called when the object still exists.
    Stream TakeUntilDisable(GameObject* object) const;
    // Same for a component: when it is disabled, its object deactivated, or it is destroyed.
    Stream TakeUntilDisable(Component* component) const;
    // Ends the stream when the object (or component) is destroyed. onCompleted is not called: the
    // callbacks usually reach the object that is gone.
    Stream TakeUntilDestroy(GameObject* object) const;
    Stream TakeUntilDestroy(Component* component) const;

    // Keeps the subscription across scene loads (otherwise a load ends it unless a tie holds it).
    // Only for work that belongs to the whole run of the app, never to a scene.
    Stream Global() const;

    // Starts the subscription. onNext takes the value or nothing; onCompleted nothing.
    template <class F>
    Subscription Subscribe(F onNext, std::function<void()> onCompleted = {}) const {
        return SubscribeImpl(Sink(std::move(onNext)), std::move(onCompleted));
    }

private:
    friend class Observable;  // its factories set the source

    template <class F>
    static std::function<bool(Value)> Predicate(F f) {
        if constexpr (std::is_invocable_r_v<bool, F&, Value>)
            return std::function<bool(Value)>(std::move(f));
        else
            return [g = std::move(f)](Value) mutable { return static_cast<bool>(g()); };
    }
    template <class F>
    static std::function<void(Value)> Sink(F f) {
        if constexpr (std::is_invocable_v<F&, Value>)
            return std::function<void(Value)>(std::move(f));
        else
            return [g = std::move(f)](Value) mutable { g(); };
    }
    Stream With(detail::StreamOp op) const {
        Stream s = *this;
        s.ops_.push_back(std::move(op));
        return s;
    }
    Stream WithTie(detail::StreamTie tie) const {
        Stream s = *this;
        s.ties_.push_back(std::move(tie));
        return s;
    }
    Subscription SubscribeImpl(std::function<void(Value)> onNext, std::function<void()> onCompleted) const;

    detail::StreamSource source_ = detail::StreamSource::EveryUpdate;
    double seconds_ = 0.0;
    int frames_ = 0;
    std::vector<detail::StreamOp> ops_;
    std::vector<detail::StreamTie> ties_;
    bool global_ = false;
};

// The sources.
class Observable {
public:
    static constexpr double kTimeTolerance = 1e-5;

    // One value (0) once `seconds` of scaled game time have passed, then completes.
    static Stream Timer(float seconds);
    template <class Rep, class Period>
    static Stream Timer(std::chrono::duration<Rep, Period> span) {
        return TimerSeconds(std::chrono::duration<double>(span).count());
    }
    // One value (0) on the `frames`-th tick after the subscription (0 counts as 1), then completes.
    static Stream TimerFrame(int frames);
    // 0, 1, 2, ... every `period` seconds of scaled game time (period <= 0: every tick).
    static Stream Interval(float period);
    template <class Rep, class Period>
    static Stream Interval(std::chrono::duration<Rep, Period> span) {
        return IntervalSeconds(std::chrono::duration<double>(span).count());
    }
    // 0, 1, 2, ... on every tick.
    static Stream EveryUpdate();

private:
    static Stream TimerSeconds(double seconds);
    static Stream IntervalSeconds(double seconds);
};

// The runner of every subscription (created on first use through Engine::Module).
class StreamRunner final : public EngineModule {
public:
    ~StreamRunner() override;
    ModuleOrder order() const override { return ModuleOrder::Timers; }
    void Tick() override;
    // Ends, quietly, every subscription that is tied to nothing and not made Global().
    void SceneUnloading() override;

    void Add(std::shared_ptr<detail::StreamSub> sub);
    // Live subscriptions (not yet ended).
    int count() const { return subs_.count(); }

private:
    friend class Subscription;  // Dispose ends the subscription through the runner
    void End(detail::StreamSub& s);
    // Sends a value that is due and completes the subscription, as the tick decided.
    void Run(detail::StreamSub& s, bool send, bool complete, bool callCompleted);

    ReentrantList<detail::StreamSub> subs_;
};

}  // namespace engine
