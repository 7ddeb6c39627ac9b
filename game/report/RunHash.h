#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/foundation/Game.h"

namespace game {

// A fingerprint of a run's state: 64-bit FNV-1a over what is fed, positions taken to a millimetre
// so that the same run on the same machine always gives the same text.
class RunHash {
public:
    void Add(std::int64_t value);
    void Add(const Vector3& position);
    // Sixteen lower-case hex digits.
    std::string hex() const;

private:
    std::uint64_t state_ = 1469598103934665603ull;
};

}  // namespace game
