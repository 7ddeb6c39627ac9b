#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"
#include "game/foundation/Singleton.h"

namespace game {

// The player: owns its spline follower, holds the runner at its start on the track until the race
// starts, ends the level shortly after the player finishes and shows the leader's crown.
class PlayerController : public Singleton<PlayerController> {
public:
    // Seconds from EndGame to the end of the level.
    static constexpr float kEndDelay = 0.5f;

    Ref<engine::SplineFollower> _follower;
    Ref<GameObject> _crown;

    engine::SplineFollower* Follower() const { return _follower.get(); }

    // The race starts: following on for good.
    void StartMove();
    // kEndDelay seconds later ends the level with this result and no coins added.
    void EndGame(bool isWin);
    void ActivateCrown();
    void DeactivateCrown();

    // Subscribes to the start of the race; the player is recorded as the singleton by its first
    // lookup.
    void Awake() override;
    void Start() override;

private:
    bool started_ = false;
};

}  // namespace game
