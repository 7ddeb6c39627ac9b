#pragma once
// The look of the racers' vehicles: chunky low-poly models in vertex colours, sized around a
// character seated at the origin (the driving pose), facing +Z, readable at phone size.
#include <memory>

#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/foundation/Game.h"

namespace game::VehicleArt {

// An open-top car with big wheels.
std::shared_ptr<Mesh> CarMesh();
// A speedboat whose deck is at the origin, its hull below.
std::shared_ptr<Mesh> BoatMesh();
// A small propeller plane with the cockpit at the origin.
std::shared_ptr<Mesh> FlyerMesh();
// A gold crown to sit on a character's head.
std::shared_ptr<Mesh> CrownMesh();
// The crown on a racer's rig, hidden until the racer leads.
GameObject* AddCrown(HumanoidRig& rig);
// The mesh of a vehicle of the given kind (none for the runner).
std::shared_ptr<Mesh> MeshFor(int transportType);
// A white lit material: the vertex colours show as they are.
std::shared_ptr<Material> VertexColour();

// Foam left on the water behind a boat, in world space as the boat moves on.
GameObject* CreateWake(Transform* parent);
// The puff shown when a racer changes vehicle: an inactive object with a burst of particles.
GameObject* CreatePoof(Transform* parent);

}  // namespace game::VehicleArt
