#pragma once
// The look of cash: a bill that can be picked up, and the trail of money falling behind a pile.
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/foundation/Game.h"

namespace game::CashArt {

// A green bill with a pale band, lying flat, its long side across.
std::shared_ptr<Mesh> BillMesh();
std::shared_ptr<Material> BillMaterial();
// One bill tagged "Cash": the mesh, an ObjectMovement and a trigger a racer picks it up with.
Prefab BillPrefab();
// A knocked-off bill's flight to the player: a spinning bill under physics that homes in and
// pops with a small burst of bills on arrival.
Prefab FlyingBillPrefab();
// The falling-money trail: an inactive object with a particle effect of small bills in a child.
GameObject* CreateTrail(Transform* parent);

}  // namespace game::CashArt
