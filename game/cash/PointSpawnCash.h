#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Game.h"

namespace game {

// On each vehicle: the cash points the racer's pile moves onto when that vehicle becomes current.
class PointSpawnCash : public engine::Component {
public:
    std::vector<Ref<Transform>> spawnPoints;

    const std::vector<Ref<Transform>>& SpawnPoints() const { return spawnPoints; }
};

}  // namespace game
