#pragma once
// A component base that disposes its event fields when it is destroyed.
//
// C++ cannot list a class's fields, so the deriving class names them, in declaration order, in its
// constructor (a registry, in place of collecting the fields by their declared type):
//
//     class Gate : public EventableComponent {
//     public:
//         PriorityEvent<> onOpened;
//         PriorityEvent<int> onPassed;
//         Gate() { Events(onOpened, onPassed); }
//     protected:
//         void AwakeEventable() override { ... }      // instead of Awake
//         void OnDestroyEventable() override { ... }  // instead of OnDestroy
//     };
//
// Only the exact types PriorityEvent<> and PriorityEvent<T> are accepted: naming a GlobalEvent (or
// any other type) does not compile, since a game-wide event is never disposed by a component.
#include <vector>

#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"
#include "game/foundation/PriorityEvent.h"

namespace game {

class EventableComponent : public engine::MonoBehaviour {
public:
    // The creation hook: calls AwakeEventable(). The destruction hook: disposes each named event in
    // order, then calls OnDestroyEventable().
    void Awake() final;
    void OnDestroy() final;

    // The named event fields, in the order named.
    const std::vector<IDisposable*>& events() const { return events_; }

protected:
    virtual void AwakeEventable() {}
    virtual void OnDestroyEventable() {}

    template <class... Fields>
    void Events(Fields&... fields) {
        (Event(fields), ...);
    }
    template <class... A>
    void Event(PriorityEvent<A...>& field) {
        events_.push_back(&field);
    }
    template <class F>
    void Event(F& field) = delete;  // not an exact PriorityEvent type (a GlobalEvent, for one)

private:
    std::vector<IDisposable*> events_;
};

}  // namespace game
