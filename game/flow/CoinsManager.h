#pragma once
#include "game/foundation/PrefsValue.h"
#include "game/foundation/Singleton.h"

namespace game {

// The player's coin balance, kept in the stored settings.
class CoinsManager : public Singleton<CoinsManager> {
public:
    PrefsValue<int> CoinsCount{"CoinsCount", 0};

    // Applies the coin override of the configuration.
    void Start() override;
};

}  // namespace game
