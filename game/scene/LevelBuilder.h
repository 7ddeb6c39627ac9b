#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/content/LevelFile.h"

namespace game {

// Builds a level template from its file: the Level with its track spline, the road strip, the
// land along it, the water around, and the items through their LevelItemRegistry builders.
class LevelBuilder {
public:
    static Prefab MakePrefab(std::shared_ptr<const LevelData> level);
    static GameObject* Build(const LevelData& level, Transform* parent);
    // A plain straight track, for when no level file can be read.
    static const LevelData& FallbackLevel();
};

}  // namespace game
