#pragma once

namespace game {

// The level items the race owns: the finish and the bot spawner.
void RegisterRaceItems();

}  // namespace game
