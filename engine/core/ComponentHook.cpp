/*
 * Turns an exception caught by CallHook into one log entry naming the hook, the component and its
 * object.
 */
#include "engine/core/ComponentHook.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

namespace engine {

void detail::LogHookFailure(const Component* component, const char* hook, const char* what) {
    // The pointer may be dangling, so nothing reads through it until the world confirms it;
    // otherwise the message stays generic and the context null.
    const bool live = component && Engine::HasCurrent() && Engine::Current().world().Contains(component);
    std::string who = live ? TypeNameOf(*component) + " on '" + component->gameObject()->name + "'"
                           : std::string("a component destroyed by the hook");
    std::string message =
        std::string(hook) + " of " + who + " threw " +
        (what ? std::string("an exception: ") + what : std::string("a non-standard exception"));
    Debug::Write(LogType::Exception, message, live ? component : nullptr);
}

}  // namespace engine
