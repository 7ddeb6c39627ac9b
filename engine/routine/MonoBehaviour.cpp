/*
 * Forwards routines and delayed calls to two engine modules, RoutineRunner and InvokeRunner, which
 * hold and run them. Starting something goes through Module() on the current engine, while
 * stopping, cancelling and querying use Find(), which copes with a missing engine or runner. The
 * two counters let these paths return early, without a lookup, when this behaviour has nothing
 * pending.
 */
#include "engine/routine/MonoBehaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

namespace {
// Null when no engine is current, as can happen while objects are destroyed during shutdown, so
// callers must test the result.
template <class T>
T* Find() {
    return Engine::HasCurrent() ? Engine::Current().FindModule<T>() : nullptr;
}
}  // namespace

MonoBehaviour::MonoBehaviour() = default;

// The runners are given a raw pointer to this behaviour, so they must let go of it before it dies.
MonoBehaviour::~MonoBehaviour() {
    if (routineCount_ > 0)
        if (auto* r = Find<RoutineRunner>()) r->Forget(this);
    if (invokeCount_ > 0)
        if (auto* r = Find<InvokeRunner>()) r->Cancel(this);
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    // The game object is tested for null first, since the later tests and the message use it. On
    // this return the routine parameter is destroyed and its frame with it, so none of its body
    // has run.
    if (!gameObject() || !gameObject()->activeInHierarchy() || gameObject()->isDestroying()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                            (gameObject() ? gameObject()->name : std::string("?")) + "' is inactive",
                        this);
        return {};
    }
    return Engine::Current().Module<RoutineRunner>().Start(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    if (auto* r = Find<RoutineRunner>()) r->Stop(routine);
}

void MonoBehaviour::StopAllCoroutines() {
    if (routineCount_ == 0) return;
    if (auto* r = Find<RoutineRunner>()) r->StopAll(this);
}

// The first flag tells the runner whether the call has a name, the last whether it repeats.
void MonoBehaviour::InvokeRepeating(std::function<void()> callback, float delay, float period) {
    Engine::Current().Module<InvokeRunner>().Add(this, {}, false, std::move(callback), delay, period, true);
}

void MonoBehaviour::InvokeRepeating(std::string name, std::function<void()> callback, float delay,
                                    float period) {
    Engine::Current().Module<InvokeRunner>().Add(this, std::move(name), true, std::move(callback), delay,
                                                 period, true);
}

// Shares the runner's Add() with the repeating calls; with the repeat flag false the period is
// passed as 0.
void MonoBehaviour::Invoke(std::function<void()> callback, float delay) {
    Engine::Current().Module<InvokeRunner>().Add(this, {}, false, std::move(callback), delay, 0.0f, false);
}

void MonoBehaviour::Invoke(std::string name, std::function<void()> callback, float delay) {
    Engine::Current().Module<InvokeRunner>().Add(this, std::move(name), true, std::move(callback), delay,
                                                 0.0f, false);
}

void MonoBehaviour::CancelInvoke() {
    if (invokeCount_ == 0) return;
    if (auto* r = Find<InvokeRunner>()) r->Cancel(this);
}

void MonoBehaviour::CancelInvoke(std::string_view name) {
    if (invokeCount_ == 0) return;
    if (auto* r = Find<InvokeRunner>()) r->Cancel(this, name);
}

bool MonoBehaviour::IsInvoking() const {
    return invokeCount_ > 0;
}

// Only the runner knows the names, so a nonzero count is not enough and it has to be asked.
bool MonoBehaviour::IsInvoking(std::string_view name) const {
    if (invokeCount_ == 0) return false;
    auto* r = Find<InvokeRunner>();
    return r && r->Pending(this, name);
}

}  // namespace engine
