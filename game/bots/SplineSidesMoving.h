#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Observable.h"
#include "engine/spline/SplineFollower.h"
#include "game/foundation/Game.h"

namespace engine {
class Animator;
}

namespace game {

// A bot's movement on the track: its follower's speed, the wandering from side to side between
// random targets, the swerves to take or avoid cash and the stop of a knocked-over bot.
class SplineSidesMoving : public engine::MonoBehaviour {
public:
    float movingSideSpeed = 3.0f;  // world units per second
    Ref<SplineFollower> splineFollower;
    Vector2 tempOffset{0.0f};
    Vector2 startOffset{0.0f};  // its y goes with every sideways offset
    float targetOffset = 0.0f;
    float movingOffset = 0.0f;
    float currentSpeed = 10.0f;
    float time = 0.0f;  // the wait of the current wander cycle
    bool isTakingCash = false;
    bool isStarted = false;
    Subscription waitingMoving;
    Subscription movingSide;

    // Stores the speed of the vehicle shown; before the start it is applied at the start.
    void SetSpeed(int transportIndex, float speed);
    // Places the bot at `delta` (a percent of the track), `offset` to the side, standing.
    void ActivateSpline(float delta, float offset);
    // Back on the track at the point nearest to the bot.
    void ActivateSplineFollower();
    // Off the track: the follower is disabled and the wandering stops.
    void DisableSplineFollower();
    // Knocked over: stands still for 3 s, then resumes from the nearest point of the track.
    void StopFollow();
    void TakeCash();
    void AvoidCash();
    void MovingSidesSimulation(bool isAvoidCash = false);
    void MovingSide();
    void SetSplineOffset(float offset);
    float GetSplineOffsetX() const;

    void Awake() override;
    void Start() override;

private:
    void OnStartGame();
    void StopWandering();
    // The step after a move ends, arrived or cut off.
    void EndMove();
    void ProjectOnTrack();
    engine::Routine WaitAndStartFollow();
    engine::Animator* animator() const;
};

}  // namespace game
