/*
 * Folds values into one running 64-bit state, eight bytes each, lowest byte first, so the order of
 * Add calls matters.
 */
#include "game/report/RunHash.h"

#include <cmath>
#include <cstdio>

namespace game {

void RunHash::Add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        state_ ^= (bits >> (8 * i)) & 0xffu;
        state_ *= 1099511628211ull;
    }
}

void RunHash::Add(const Vector3& position) {
    for (int i = 0; i < 3; ++i) Add(static_cast<std::int64_t>(std::llround(position[i] * 1000.0)));
}

std::string RunHash::hex() const {
    // Sixteen hex digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
    return text;
}

}  // namespace game
