#pragma once
#include "engine/core/GameObject.h"
#include "game/foundation/Game.h"

namespace game {

// What a bot needs of the race beyond its own movement: being rammed by the player and its
// arrival at the finish.
void AddBotRaceParts(GameObject* botRoot);

}  // namespace game
