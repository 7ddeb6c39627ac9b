#include "game/flow/CoinsManager.h"

#include "game/flow/GameManager.h"

namespace game {

void CoinsManager::Start() {
    const auto& overrides = *GameManager::Instance()->overridesInstaller;
    if (overrides.Enable && overrides.Coins != -1) CoinsCount.SetValue(overrides.Coins);
}

}  // namespace game
