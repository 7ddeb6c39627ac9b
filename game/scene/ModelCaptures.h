#pragma once
#include <string>

#include "game/device/ModelRenderManager.h"
#include "game/foundation/Game.h"

namespace game::ModelCaptures {

// A model render manager under `parent` whose units are a camera looking at a model a few units
// ahead, on a clear background, so pictures cut out cleanly.
ModelRenderManager* CreateManager(Transform* parent);
// Registers the player's character under "Character".
void RegisterCharacter(ModelRenderManager& manager, Vector2Int size);
// Registers the player's character ("Character") and the three vehicles ("Car", "Boat", "Flyer"),
// each seen from the front three quarters.
void RegisterRacer(ModelRenderManager& manager, Vector2Int size);

}  // namespace game::ModelCaptures
