#pragma once

namespace game {

// The "botSpawner" level item: the level's bots, built on the game's bot template.
void RegisterBotItems();

}  // namespace game
