#pragma once
// The base of game behaviours: a Component that can run resumable routines and repeating calls.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class MonoBehaviour : public Component {
public:
    MonoBehaviour();
    // Stops this behaviour's routines and cancels its calls.
    ~MonoBehaviour() override;

    // Resumable routines (engine/routine/Routine.h). StartCoroutine runs the routine at once up to
    // its first wait and returns its handle. On an object that is not active in the hierarchy
    // nothing is started: an error is logged and the handle is empty. A routine stops when the
    // object is deactivated or destroyed, not when this component alone is disabled.
    Coroutine StartCoroutine(Routine routine);
    // Stops the routine at its current wait (from inside itself: when it next waits). Harmless on an
    // empty or finished handle, or twice.
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Repeating calls, run by the invoke runner (ModuleOrder::Invokes, after the tweens in step 5).
    // The first call comes `delay` seconds of scaled game time from now (never in this frame), then
    // one every `period` seconds (period <= 0: once per frame); at most one call per frame. They go
    // on while the component is disabled or the object inactive; they end with CancelInvoke or when
    // this behaviour is destroyed. `name` identifies the call for CancelInvoke(name) and
    // IsInvoking(name) ("MinusCash"); an unnamed call is only cancelled by CancelInvoke().
    void InvokeRepeating(std::function<void()> callback, float delay, float period);
    void InvokeRepeating(std::string name, std::function<void()> callback, float delay, float period);
    // One call, `delay` seconds from now.
    void Invoke(std::function<void()> callback, float delay);
    void Invoke(std::string name, std::function<void()> callback, float delay);
    // Cancels every pending call of this behaviour / those with the name. Safe inside a call.
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

private:
    friend class RoutineRunner;  // counts the routines it holds, so a stop-all with none costs nothing
    friend class InvokeRunner;   // likewise for the pending calls
    int routineCount_ = 0;       // routines of this behaviour the runner holds
    int invokeCount_ = 0;        // pending calls of this behaviour
};

}  // namespace engine
