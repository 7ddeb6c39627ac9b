#include "game/scene/LevelItems.h"

#include "game/cash/CashItems.h"
#include "game/race/RaceItems.h"
#include "game/runner/RunnerItems.h"

namespace game {

void RegisterLevelItems() {
    static const bool registered = [] {
        RegisterCashItems();
        RegisterRunnerItems();
        RegisterRaceItems();
        return true;
    }();
    (void)registered;
}

}  // namespace game
