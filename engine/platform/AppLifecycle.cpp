/*
 * Keeps one process-wide listener list and forwards lifecycle events to it, suppressing repeated
 * quits.
 */
#include "engine/platform/AppLifecycle.h"

#include <atomic>

namespace engine {
namespace {

struct Registry {
    ListenerList<AppLifecycleEvent> listeners;
    std::atomic<bool> quitDelivered{false};
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Connection AppLifecycle::AddListener(Listener listener) {
    Registry& r = registry();
    // Re-arms WillQuit, so a listener added after a delivered quit can still receive one.
    r.quitDelivered = false;
    return r.listeners.AddListener(std::move(listener));
}

void AppLifecycle::Notify(AppLifecycleEvent event) {
    Registry& r = registry();
    // The atomic exchange lets just one of several simultaneous quit reports through.
    if (event == AppLifecycleEvent::WillQuit && r.quitDelivered.exchange(true)) return;
    r.listeners.Invoke(event);
}

}  // namespace engine
