#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/spline/SplineFollower.h"
#include "game/foundation/Game.h"

namespace game {

// The camera cart: rides the player's spline on its centre line, starting, stopping and changing
// speed with the player, so the camera moves along the track but not with the steering.
class CamToTelega : public engine::MonoBehaviour {
public:
    // The player's follower, whose progress the cart copies.
    Ref<engine::SplineFollower> targetFollower;
    // The cart's own follower.
    Ref<engine::SplineFollower> follower;
    // Taken from targetFollower one frame after the start.
    Ref<engine::Spline> spline;

    // Puts the cart on the centre line level with the player.
    void SetThisTarget();

    void Start() override;
    void Update() override;
};

}  // namespace game
