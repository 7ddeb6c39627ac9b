#include "game/race/RaceItems.h"

#include "game/content/LevelItemRegistry.h"

namespace game {

void RegisterRaceItems() {
    using K = FieldRule::Kind;
    LevelItemRegistry::Register({"finish", {{"at", {K::Fraction, true, {}}}}, {}, {}});
    LevelItemRegistry::Register(
        {"botSpawner",
         {{"count", {K::Count, true, {}}}, {"startPosition", {K::Fraction, false, {}}}},
         {},
         {}});
}

}  // namespace game
