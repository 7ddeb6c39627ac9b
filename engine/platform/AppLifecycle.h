#pragma once
#include <functional>

#include "engine/core/Connection.h"

namespace engine {

enum class AppLifecycleEvent { WillEnterBackground, WillQuit };

// Moments after which the system may give the app no more time: stored settings are flushed
// here. Listeners may be called from the platform's event filter, on whatever thread the system
// reports on, before the frame loop sees the event; keep them short.
class AppLifecycle {
public:
    using Listener = std::function<void(AppLifecycleEvent)>;
    // The listener stays until the connection is dropped.
    static Connection AddListener(Listener listener);
    // Calls every listener, in the order they were added. WillQuit is delivered once per run.
    static void Notify(AppLifecycleEvent event);
};

}  // namespace engine
