/*
 * Applies the configured coin override at start, where -1 means none, and later adds to or takes
 * from the stored balance.
 */
#include "game/flow/CoinsManager.h"

#include <algorithm>

#include "game/flow/GameManager.h"

namespace game {

void CoinsManager::Start() {
    const auto& overrides = *GameManager::Instance()->overridesInstaller;
    if (overrides.Enable && overrides.Coins != -1) CoinsCount.SetAbsolute(overrides.Coins);
}

void CoinsManager::AddCoins(std::int64_t coins) {
    // Summed in 64 bits, since an int could overflow before the clamp.
    const std::int64_t sum = static_cast<std::int64_t>(CoinsCount.Value()) + coins;
    CoinsCount.SetValue(static_cast<int>(std::clamp<std::int64_t>(sum, 0, ProgressBounds::kMaxCoins)));
}

}  // namespace game
