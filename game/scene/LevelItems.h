#pragma once
#include <optional>

#include "game/content/LevelFile.h"

namespace game {

// Registers the level item types of every subsystem, once; call it before reading a level.
void RegisterLevelItems();

// What a level the game ships needs beyond what every level file may hold: one botSpawner and one
// finish, so that it is a race with an end. Nothing when it has them.
std::optional<LevelError> CheckRaceLevel(const LevelData& level);

}  // namespace game
