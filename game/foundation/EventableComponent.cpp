/*
 * Seals the engine's two lifetime hooks, so OnDestroyEventable runs with the registered events
 * already disposed.
 */
#include "game/foundation/EventableComponent.h"

namespace game {

void EventableComponent::Awake() {
    AwakeEventable();
}

void EventableComponent::OnDestroy() {
    for (IDisposable* e : events_)
        if (e) e->Dispose();
    OnDestroyEventable();
}

}  // namespace game
