#pragma once
#include <optional>
#include <string>

#include "game/content/LevelFile.h"

namespace app {

// What the game asks of a level beyond its file's format: a race it can build, and promises only
// for pilot policies there are. Null for a good level.
std::optional<game::LevelError> CheckPlayableLevel(const game::LevelData& level);

// tollrace --check-level FILE: prints what is wrong with the level (exit 1) or its summary (exit 0).
int CheckLevel(const std::string& file);

}  // namespace app
