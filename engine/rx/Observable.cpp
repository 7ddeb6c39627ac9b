#include "engine/rx/Observable.h"

#include <algorithm>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
// The state of one subscription. It has its own copies of the filters and ties, so subscriptions
// made from one recipe do not affect each other.
struct StreamSub {
    // Cleared when the runner is destroyed; Dispose then leaves the subscription alone.
    StreamRunner* runner = nullptr;
    StreamSource source{};
    bool ended = false;
    bool global = false;        // kept across scene loads
    int frame = 0;              // Time::frameCount() at the subscription: nothing happens in that frame
    int framesLeft = 0;         // TimerFrame
    double remaining = 0;       // Timer, Interval: seconds until the next value
    double period = 0;          // Interval
    std::int64_t next = 0;      // the next value
    std::vector<StreamOp> ops;  // Take ops count down their own copy
    std::vector<StreamTie> ties;
    std::function<void(std::int64_t)> onNext;
    std::function<void()> onCompleted;
};
}  // namespace detail

using detail::StreamOpKind;
using detail::StreamSource;
using detail::StreamTieKind;

// ---- Subscription ----

void Subscription::Dispose() {
    if (auto s = sub_.lock())
        if (!s->ended && s->runner) s->runner->End(*s);
    sub_.reset();
}

bool Subscription::active() const {
    auto s = sub_.lock();
    return s && !s->ended;
}

Subscription& Subscription::AddTo(GameObject* object) {
    if (auto s = sub_.lock(); s && !s->ended)
        s->ties.push_back({StreamTieKind::Destroy, Ref<Object>(object)});
    return *this;
}

Subscription& Subscription::AddTo(Component* component) {
    if (auto s = sub_.lock(); s && !s->ended)
        s->ties.push_back({StreamTieKind::Destroy, Ref<Object>(component)});
    return *this;
}

// ---- Stream ----

Stream Stream::TakeUntilDisable(GameObject* object) const {
    // The activity counts stay at zero in the recipe; SubscribeImpl fills them in for each
    // subscription.
    return WithTie({StreamTieKind::DisableObject, Ref<Object>(object), object, nullptr});
}

Stream Stream::TakeUntilDisable(Component* component) const {
    return WithTie({StreamTieKind::DisableComponent, Ref<Object>(component),
                    component ? component->gameObject() : nullptr, component});
}

Stream Stream::Global() const {
    Stream s = *this;
    s.global_ = true;
    return s;
}

Stream Stream::TakeUntilDestroy(GameObject* object) const {
    return WithTie({StreamTieKind::Destroy, Ref<Object>(object)});
}

Stream Stream::TakeUntilDestroy(Component* component) const {
    return WithTie({StreamTieKind::Destroy, Ref<Object>(component)});
}

Subscription Stream::SubscribeImpl(std::function<void(Value)> onNext,
                                   std::function<void()> onCompleted) const {
    auto& runner = Engine::Current().Module<StreamRunner>();
    auto s = std::make_shared<detail::StreamSub>();
    s->runner = &runner;
    s->source = source_;
    s->global = global_;
    s->frame = Time::frameCount();
    // At least 1, since the first tick already takes one off: 0 and 1 both send on the first tick,
    // 3 on the third.
    s->framesLeft = frames_ < 1 ? 1 : frames_;
    s->remaining = seconds_;
    // Both start from the same value, so the first value of an Interval comes after one full
    // period, not at once.
    s->period = seconds_;
    s->ops = ops_;
    s->ties = ties_;
    for (auto& t : s->ties) {  // disables are counted from the subscription on
        // The plain pointers beside the target may be followed only while it exists. A tie whose
        // target is already gone is left as it is, and the first tick ends the stream quietly.
        if (!t.target) continue;
        if (t.object) t.deactivations = t.object->deactivationCount();
        if (t.component) t.disables = t.component->disableCount();
    }
    s->onNext = std::move(onNext);
    s->onCompleted = std::move(onCompleted);
    runner.Add(s);
    return Subscription(s);
}

// ---- Observable ----

Stream Observable::Timer(float seconds) {
    return TimerSeconds(seconds);
}

Stream Observable::TimerSeconds(double seconds) {
    Stream s;
    s.source_ = StreamSource::Timer;
    s.seconds_ = seconds;
    return s;
}

Stream Observable::TimerFrame(int frames) {
    Stream s;
    s.source_ = StreamSource::TimerFrame;
    s.frames_ = frames;
    return s;
}

Stream Observable::Interval(float period) {
    return IntervalSeconds(period);
}

Stream Observable::IntervalSeconds(double seconds) {
    Stream s;
    s.source_ = StreamSource::Interval;
    // Negative periods become 0, which Tick treats as one value per tick.
    s.seconds_ = seconds > 0.0 ? seconds : 0.0;
    return s;
}

Stream Observable::EveryUpdate() {
    Stream s;
    s.source_ = StreamSource::EveryUpdate;
    return s;
}

// ---- StreamRunner ----

StreamRunner::~StreamRunner() {
    for (auto& s : subs_.entries()) s->runner = nullptr;
}

void StreamRunner::Add(std::shared_ptr<detail::StreamSub> sub) {
    subs_.Add(std::move(sub));
}

void StreamRunner::End(detail::StreamSub& s) {
    subs_.End(s);  // removed after the walk that runs, never inside a callback
}

namespace {
enum class TieState { Live, Ended, EndedQuietly };

TieState Check(const detail::StreamTie& t) {
    if (!t.target) return TieState::EndedQuietly;  // destroyed: its callbacks may reach it, so no onCompleted
    switch (t.kind) {
        case StreamTieKind::Destroy:
            return TieState::Live;
        case StreamTieKind::DisableObject:
            return t.object->deactivationCount() == t.deactivations ? TieState::Live : TieState::Ended;
        case StreamTieKind::DisableComponent:
            return t.object->deactivationCount() == t.deactivations &&
                           t.component->disableCount() == t.disables
                       ? TieState::Live
                       : TieState::Ended;
    }
    return TieState::Live;
}

// The ties of a subscription together: one destroyed ends it quietly, one disabled ends it.
TieState TiesOf(const detail::StreamSub& s) {
    TieState tie = TieState::Live;
    for (auto& t : s.ties) {
        TieState st = Check(t);
        if (st == TieState::EndedQuietly) return st;
        if (st == TieState::Ended) tie = st;
    }
    return tie;
}

struct TickResult {
    bool send = false;
    bool complete = false;
};

// The source's clock for one tick of a live subscription.
TickResult Advance(detail::StreamSub& s, double dt) {
    switch (s.source) {
        case StreamSource::Timer:
            s.remaining -= dt;
            return s.remaining <= Observable::kTimeTolerance ? TickResult{true, true} : TickResult{};
        case StreamSource::TimerFrame:
            return --s.framesLeft <= 0 ? TickResult{true, true} : TickResult{};
        case StreamSource::Interval:
            s.remaining -= dt;
            if (s.remaining > Observable::kTimeTolerance) return {};
            s.remaining = s.period > 0.0 ? std::max(s.remaining + s.period, 0.0) : 0.0;
            return {true, false};
        case StreamSource::EveryUpdate:
            return {true, false};
    }
    return {};
}

// Runs the value through the operators in order; false when one holds it back. A TakeWhile that
// fails or a Take that is used up completes the stream.
bool PassOperators(detail::StreamSub& s, std::int64_t v, bool& complete) {
    for (auto& op : s.ops) {
        switch (op.kind) {
            case StreamOpKind::Where:
                if (!op.predicate(v)) return false;
                break;
            case StreamOpKind::TakeWhile:
                if (!op.predicate(v)) {
                    complete = true;
                    return false;
                }
                break;
            case StreamOpKind::Take:
                if (op.count <= 0) {
                    complete = true;
                    return false;
                }
                if (--op.count == 0) complete = true;
                break;
        }
        if (s.ended) return true;  // a predicate disposed it: nothing is sent
    }
    return true;
}

// What the subscription's callbacks belong to, for the log.
const Object* OwnerOf(const detail::StreamSub& s) {
    return s.ties.empty() ? nullptr : s.ties.front().target.get();
}
}  // namespace

void StreamRunner::Tick() {
    const int frame = Time::frameCount();
    const double dt = Time::deltaTime();
    subs_.Walk([&](detail::StreamSub& s) {
        if (s.frame >= frame) return;  // never in the frame of the subscription
        const TieState tie = TiesOf(s);
        TickResult step{false, true};  // an ended tie completes it, sending nothing
        if (tie == TieState::Live) {
            step = Advance(s, dt);
            if (!step.send) return;
        }
        const bool callCompleted = tie != TieState::EndedQuietly;
        if (!Guarded("a stream callback", OwnerOf(s),
                     [&] { Run(s, step.send, step.complete, callCompleted); }))
            End(s);
    });
}

void StreamRunner::Run(detail::StreamSub& s, bool send, bool complete, bool callCompleted) {
    if (send) {
        const std::int64_t v = s.next++;
        if (PassOperators(s, v, complete) && !s.ended && s.onNext) s.onNext(v);
    }
    if (complete && !s.ended) {
        End(s);
        if (callCompleted && s.onCompleted) s.onCompleted();
    }
}

void StreamRunner::SceneUnloading() {
    // What is tied to nothing would otherwise reach into the next scene (a start delay, an end
    // timer); ties end the rest with their objects.
    subs_.Walk([this](detail::StreamSub& s) {
        // Any tie is enough to be kept here, even one whose target is already gone; the next tick
        // finds that and ends the stream.
        if (!s.global && s.ties.empty()) End(s);
    });
}

}  // namespace engine
