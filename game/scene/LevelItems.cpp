/*
 * Gathers the item registrations of the cash, runner, race and bot subsystems behind one call, and
 * checks the extra rule that a shipped race must meet.
 */
#include "game/scene/LevelItems.h"

#include <string>

#include "game/bots/BotItems.h"
#include "game/cash/CashItems.h"
#include "game/race/RaceItems.h"
#include "game/runner/RunnerItems.h"

namespace game {

void RegisterLevelItems() {
    // The initializer of a function static runs once, so later calls register nothing again.
    static const bool registered = [] {
        RegisterCashItems();
        RegisterRunnerItems();
        RegisterRaceItems();
        RegisterBotItems();
        return true;
    }();
    (void)registered;
}

std::optional<LevelError> CheckRaceLevel(const LevelData& level) {
    for (const char* type : {"botSpawner", "finish"}) {
        const size_t n = level.ItemsOfType(type).size();
        // None and duplicates both fail; botSpawner is checked first and alone is reported when
        // both types are wrong.
        if (n != 1)
            return LevelError{
                {},
                "$.items",
                "a race needs exactly one " + std::string(type) + ", this level has " + std::to_string(n)};
    }
    return std::nullopt;
}

}  // namespace game
