#pragma once
// Every callback the engine runs for game code goes through Guarded: component hooks, stream and
// tween callbacks, invokes, routines and their wait conditions. One that throws anything is logged
// with what was running and the object it belongs to, and the frame goes on without it.
#include <exception>

namespace engine {

class Object;

namespace detail {
// `owner` may be null (the callback belongs to nothing) or gone by now (it destroyed its owner at
// once and then threw); `error` is null for a throw of something other than a std::exception.
void LogCallbackFailure(const char* what, const Object* owner, const char* error);
}  // namespace detail

// Runs `call`; false when it threw.
template <class F>
bool Guarded(const char* what, const Object* owner, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        detail::LogCallbackFailure(what, owner, e.what());
    } catch (...) {
        detail::LogCallbackFailure(what, owner, nullptr);
    }
    return false;
}

// A hook of a component ("Update", "OnTriggerEnter"), which is its own owner.
template <class C, class F>
void CallHook(const C* component, const char* hook, F&& call) {
    Guarded(hook, component, call);
}

}  // namespace engine
