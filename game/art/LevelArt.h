#pragma once
// The low-poly pieces levels are made of, built once and shared so identical pieces draw in one
// instanced batch.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/spline/SplineSample.h"
#include "game/foundation/Game.h"

namespace game::LevelArt {

// Road top, centre lane, white kerbs and the side skirts down to the water, in one mesh.
std::shared_ptr<Mesh> TrackMesh(const std::vector<SplineSample>& samples, float width);
// A sandy island with grass and a palm.
std::shared_ptr<Mesh> IslandMesh();
// Two posts, a bar and a panel between them, `width` wide, standing on its origin.
std::shared_ptr<Mesh> GateMesh(float width);
std::shared_ptr<Mesh> BillMesh();

std::shared_ptr<Material> Lit(const char* name, Color color);

}  // namespace game::LevelArt
