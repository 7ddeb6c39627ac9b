#pragma once
// The ranges of the stored progress, where it is read: from the stored settings, overrides.json
// and recordings (the table in docs/architecture.md).
#include <climits>

namespace game {

struct ProgressBounds {
    static constexpr int kMaxCoins = INT_MAX;
    // Far past what a player buys: prices grow by the configuration's factor at every level.
    static constexpr int kMaxImprovementLevel = 9999;
};

}  // namespace game
