/*
 * Turns stream recipes into live subscriptions and drives them frame by frame. Subscribing copies
 * the recipe's source, filters and ties into a StreamSub, which the runner's list holds and
 * Subscription handles refer to weakly. Each tick tests the ties, lets the source decide whether a
 * value is due, passes it through the filters in order and then calls onNext, and onCompleted if
 * the stream is over. Callbacks may dispose their own subscription at any point, so the ended flag
 * is read again after they run.
 */
#include "engine/rx/Observable.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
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

// The target is tested before anything else, because the cases below follow plain pointers. They
// compare counts and not the present state: with 3 stored, an object switched off and on again has
// 4 and ends the stream.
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
}  // namespace

void StreamRunner::Tick() {
    const int frame = Time::frameCount();
    const double dt = Time::deltaTime();
    subs_.Walk([&](detail::StreamSub& sub) {
        detail::StreamSub* s = &sub;
        // Leaving before the subtraction also keeps the subscription frame's own delta time out of
        // the wait.
        if (s->frame >= frame) return;

        TieState tie = TieState::Live;
        for (auto& t : s->ties) {
            TieState st = Check(t);
            if (st == TieState::EndedQuietly) {
                tie = st;
                break;
            }
            // The loop goes on after an ordinary end, because a later tie may have lost its
            // target, and that must suppress onCompleted.
            if (st == TieState::Ended) tie = st;
        }
        bool complete = false;
        bool send = false;
        if (tie == TieState::Live) {
            switch (s->source) {
                case StreamSource::Timer:
                    s->remaining -= dt;
                    send = complete = s->remaining <= Observable::kTimeTolerance;
                    break;
                case StreamSource::TimerFrame:
                    send = complete = --s->framesLeft <= 0;
                    break;
                case StreamSource::Interval:
                    s->remaining -= dt;
                    if (s->remaining <= Observable::kTimeTolerance) {
                        send = true;
                        // Carries the overshoot: a period of 0.5 with -0.1 left gives 0.4. If a
                        // frame of 1.2 seconds leaves -0.7, the sum of -0.2 is raised to 0, so the
                        // next tick sends once more and the rest of the delay is dropped.
                        s->remaining = s->period > 0.0 ? std::max(s->remaining + s->period, 0.0) : 0.0;
                    }
                    break;
                case StreamSource::EveryUpdate:
                    send = true;
                    break;
            }
            if (!send) return;
        } else {
            // A tie has ended the stream: nothing is sent, but the completion below still has to
            // run.
            complete = true;
        }

        bool callCompleted = tie != TieState::EndedQuietly;
        try {
            if (send) {
                // The number advances even when a filter drops the value, so a Where that keeps
                // even values passes 0, 2, 4 and not 0, 1, 2.
                const std::int64_t v = s->next++;
                bool pass = true;
                // Order matters: a Take placed after a Where counts just the values that passed
                // it, one placed before counts the dropped ones too.
                for (auto& op : s->ops) {
                    if (op.kind == StreamOpKind::Where) {
                        if (!op.predicate(v)) {
                            pass = false;
                            break;
                        }
                    } else if (op.kind == StreamOpKind::TakeWhile) {
                        if (!op.predicate(v)) {
                            pass = false;
                            complete = true;
                            break;
                        }
                    } else {  // Take
                        if (op.count <= 0) {
                            pass = false;
                            complete = true;
                            break;
                        }
                        // The last value is still sent: Take(2) lets value 0 through with 1 left,
                        // then value 1 with 0 left, and completes after onNext. A later filter may
                        // drop that value, yet the stream completes all the same.
                        if (--op.count == 0) complete = true;
                    }
                    if (s->ended) break;  // a predicate disposed it
                }
                if (pass && !s->ended && s->onNext) s->onNext(v);
            }
            if (complete && !s->ended) {
                // Ended before onCompleted, so the handle is no longer active inside it and a
                // Dispose there changes nothing.
                End(*s);
                if (callCompleted && s->onCompleted) s->onCompleted();
            }
        } catch (const std::exception& e) {
            Debug::LogException(e);
            // A throwing predicate or callback ends its subscription, and if the throw came before
            // completion, onCompleted is not called. The other subscriptions still get their tick.
            End(*s);
        } catch (...) {
            Debug::LogError("a stream callback threw a non-standard exception");
            End(*s);
        }
    });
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
