/*
 * Turns a throw caught by Guarded into one Exception log entry, naming the owner only while the
 * current world still holds it.
 */
#include "engine/core/CallbackGuard.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
std::string Describe(const Object& owner) {
    if (auto* c = dynamic_cast<const Component*>(&owner))
        return TypeNameOf(*c) + " on '" + c->gameObject()->name + "'";
    return "'" + owner.name + "'";
}
}  // namespace

void detail::LogCallbackFailure(const char* what, const Object* owner, const char* error) {
    // Settled before anything reads through owner, which may dangle; HasCurrent goes first because
    // Current asserts that an engine exists.
    const bool live = owner && Engine::HasCurrent() && Engine::Current().world().Contains(owner);
    std::string message = what;
    if (live)
        message += " of " + Describe(*owner);
    else if (owner)
        message += " of an object destroyed by the call";
    message += std::string(" threw ") +
               (error ? std::string("an exception: ") + error : std::string("a non-standard exception"));
    // An owner that is gone is passed as null, so the log gets no dangling pointer.
    Debug::Write(LogType::Exception, message, live ? owner : nullptr);
}

}  // namespace engine
