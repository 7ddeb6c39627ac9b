#pragma once
#include <cstdint>

#include "game/config/ProgressBounds.h"
#include "game/foundation/PrefsValue.h"
#include "game/foundation/Singleton.h"

namespace game {

// The player's coin balance, kept in the stored settings.
class CoinsManager : public Singleton<CoinsManager> {
public:
    static constexpr const char* kStoredKey = "CoinsCount";
    PrefsValue<int> CoinsCount{kStoredKey, 0, 0, ProgressBounds::kMaxCoins};

    // Adds `coins` (negative: takes them) to the stored balance, kept within its range.
    void AddCoins(std::int64_t coins);

    // Applies the coin override of the configuration.
    void Start() override;
};

}  // namespace game
