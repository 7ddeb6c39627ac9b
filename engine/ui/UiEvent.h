#pragma once
#include "engine/core/Connection.h"

namespace engine {

// A list of handlers a UI control calls (a button's click, a slider's new value). AddListener
// returns the Connection that keeps the handler registered (engine/core/Connection.h).
template <class... Args>
using UiEvent = ListenerList<Args...>;

}  // namespace engine
