/*
 * Changes the stored coin balance: Start replaces it with the configured override when one is
 * enabled, and AddCoins adds to it.
 */
#include "game/flow/CoinsManager.h"

#include <algorithm>
#include <limits>

#include "game/flow/GameManager.h"

namespace game {

void CoinsManager::Start() {
    const auto& overrides = *GameManager::Instance()->overridesInstaller;
    if (overrides.Enable && overrides.Coins != -1) CoinsCount.SetValue(overrides.Coins);
}

void CoinsManager::AddCoins(std::int64_t coins) {
    // Summed in 64 bits, so 2147483647 plus 1 is clamped back to 2147483647 instead of
    // overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(CoinsCount.Value()) + coins;
    CoinsCount.SetValue(static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

}  // namespace game
