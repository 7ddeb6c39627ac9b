#pragma once
#include "engine/spline/SplineFollower.h"
#include "game/foundation/Game.h"

namespace game {

// A rival as the standings see it: where it runs along the track and its crown. The bots implement
// it, so the standings never reach up into them.
class IRacer {
public:
    virtual ~IRacer() = default;
    virtual engine::SplineFollower* RaceFollower() const = 0;
    virtual void ShowCrown(bool on) = 0;
};

}  // namespace game
