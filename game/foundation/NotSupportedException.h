#pragma once
// The "not supported" error (a change to a read-only dictionary, an unsupported material pattern
// index), thrown with its message.
#include <stdexcept>
#include <string>

#include "game/foundation/Game.h"

namespace game {

class NotSupportedException : public std::logic_error {
public:
    explicit NotSupportedException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace game
