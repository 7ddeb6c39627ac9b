#pragma once
#include "engine/core/Math.h"
#include "game/foundation/Game.h"

namespace game {

// Where a racer taking a boat leaves the track: a point on the water and the heading the boat
// runs on from there (a gate's water entry point).
struct WaterEntry {
    Vector3 position{0.0f};
    Quaternion rotation = Quat::identity;
};

}  // namespace game
