#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/spline/Spline.h"
#include "game/foundation/Singleton.h"

namespace game {

// On every level template: the track spline that racers, standings and vehicles follow.
class Level : public Singleton<Level> {
public:
    Ref<engine::Spline> spline;
    Ref<Transform> playerStartPosition;
    std::string levelName;  // as the level file names it; the object itself is always "Level"

    engine::Spline* Spline() const { return spline.get(); }
    Transform* PlayerStartPosition() const { return playerStartPosition.get(); }
};

}  // namespace game
