#pragma once
// Every hook the engine calls on a component goes through CallHook: a hook that throws is logged
// with the component's type and its object's name, and the frame goes on without it.
#include <exception>

namespace engine {

class Component;

namespace detail {
// `component` may be gone by now (a hook that destroyed it at once and then threw).
void LogHookFailure(const Component* component, const char* hook, const char* what);
}  // namespace detail

template <class F>
void CallHook(const Component* component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        detail::LogHookFailure(component, hook, e.what());
    } catch (...) {
        detail::LogHookFailure(component, hook, nullptr);
    }
}

}  // namespace engine
