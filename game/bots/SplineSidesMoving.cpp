/*
 * Keeps a bot on the track spline and lets it wander sideways in a loop: a cycle picks a target
 * offset and a wait, the wait's timer starts a move, and the end of the move starts the next
 * cycle. Starting a cycle cancels the pending wait or the running move, so one of them exists at a
 * time. A speed set before the start is only stored; OnStartGame applies it and begins the loop.
 * Boats and flyers, which leave the track, stop the loop.
 */
#include "game/bots/SplineSidesMoving.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/bots/VehicleSetter.h"
#include "game/flow/Level.h"
#include "game/foundation/EventManager.h"
#include "game/runner/FollowObject.h"

namespace game {

namespace {
// Sideways limits in units from the middle of the track: ordinary targets fall anywhere in -5..5,
// avoiding ones only in the outer bands from 4 to 5 on either side.
constexpr float kWanderLimit = 5.0f;
constexpr float kAvoidMin = 4.0f;
constexpr float kArrived = 0.1f;
constexpr float kWaitMin = 2.0f;
constexpr float kWaitMax = 4.0f;
constexpr float kStandUp = 0.1f;
}  // namespace

void SplineSidesMoving::Awake() {
    splineFollower = gameObject()->GetComponent<SplineFollower>();
    if (Level* level = Level::Instance(); level && splineFollower) splineFollower->SetSpline(level->Spline());
    EventManager::OnStartGame.Subscribe({this, &SplineSidesMoving::OnStartGame}, 0);
}

void SplineSidesMoving::Start() {
    if (splineFollower) splineFollower->follow = true;
}

engine::Animator* SplineSidesMoving::animator() const {
    // Asked for at each use rather than kept, because VehicleSetter finds its animator only in
    // Init; until then this gives null and callers skip the animation.
    auto* setter = gameObject()->GetComponent<VehicleSetter>();
    return setter ? setter->Animator() : nullptr;
}

void SplineSidesMoving::OnStartGame() {
    isStarted = true;
    if (splineFollower) splineFollower->followSpeed = currentSpeed;
    if (engine::Animator* a = animator()) a->SetBool(AnimatorParameters::Run, true);
    MovingSidesSimulation(false);
}

void SplineSidesMoving::SetSpeed(int transportIndex, float speed) {
    currentSpeed = speed;
    if (!isStarted) return;
    // Only a bot on foot or in a car wanders. For the others the offset restarts at zero, matching
    // the centred follower that DisableSplineFollower leaves, so that wandering later resumes from
    // the middle.
    if (transportIndex == VehicleSetter::kFoot || transportIndex == VehicleSetter::kCar) {
        MovingSidesSimulation(false);
    } else {
        movingOffset = 0.0f;
        StopWandering();
    }
    if (splineFollower) splineFollower->followSpeed = currentSpeed;
}

void SplineSidesMoving::ActivateSpline(float delta, float offset) {
    if (!splineFollower) return;
    splineFollower->startPosition = delta;
    // Placed at once, so the bot's colliders first appear where it stands.
    splineFollower->SetPercent(delta);
    splineFollower->follow = true;
    splineFollower->followSpeed = 0.0f;
    // The first sideways move steps on from movingOffset, so it must equal the offset placed here
    // or the bot would jump.
    movingOffset = offset;
    splineFollower->SetMotionOffset({offset, splineFollower->motionOffset().y});
    tween::Scale(transform(), Vector3{1.0f}, kStandUp);
}

void SplineSidesMoving::ProjectOnTrack() {
    Level* level = Level::Instance();
    if (!level || !level->Spline() || !splineFollower) return;
    splineFollower->SetPercent(level->Spline()->Project(transform()->position(), 0.0, 1.0));
}

void SplineSidesMoving::ActivateSplineFollower() {
    // Projected before the follower is enabled, so that it resumes beside the bot and not at the
    // percent where the bot left the track.
    ProjectOnTrack();
    if (splineFollower) splineFollower->SetEnabled(true);
}

void SplineSidesMoving::DisableSplineFollower() {
    if (splineFollower) {
        splineFollower->SetEnabled(false);
        tempOffset.x = 0.0f;
        splineFollower->SetMotionOffset(tempOffset);
    }
    StopWandering();
}

void SplineSidesMoving::StopFollow() {
    if (engine::Animator* a = animator()) a->SetBool(AnimatorParameters::Fail, true);
    if (splineFollower) splineFollower->follow = false;
    StartCoroutine(WaitAndStartFollow());
}

engine::Routine SplineSidesMoving::WaitAndStartFollow() {
    co_await engine::WaitForSeconds{VehicleSetter::kKnockedOver};
    // From where the throw left it, not from where it was hit.
    ProjectOnTrack();
    if (splineFollower) splineFollower->follow = true;
    if (engine::Animator* a = animator()) a->SetBool(AnimatorParameters::Fail, false);
}

// During a move the cut-off's own next cycle takes the mark, so the new target comes only after a
// 2-4 s wait; while waiting it comes at once.
void SplineSidesMoving::TakeCash() {
    isTakingCash = true;
    MovingSidesSimulation(false);
}

void SplineSidesMoving::AvoidCash() {
    MovingSidesSimulation(true);
}

void SplineSidesMoving::MovingSidesSimulation(bool isAvoidCash) {
    // EndMove itself starts an ordinary cycle, one level deep because it clears the handle first.
    // The Dispose of waitingMoving below then drops that cycle's timer, leaving just the one set
    // up here.
    if (movingSide.active()) {
        movingSide.Dispose();
        EndMove();
    }
    waitingMoving.Dispose();
    float wait = 0.0f;
    if (isAvoidCash) {
        // Either side with equal chance. The swerve is measured from the middle of the track, not
        // from the bot: one at offset 4.5 may stay near there or cross to about -4.5.
        targetOffset = Random::value() < 0.5f ? Random::Range(-kWanderLimit, -kAvoidMin)
                                              : Random::Range(kAvoidMin, kWanderLimit);
        time = 0.0f;
    } else {
        targetOffset = Random::Range(-kWanderLimit, kWanderLimit);
        if (isTakingCash) {
            time = 0.0f;
            isTakingCash = false;
        } else {
            time = Random::Range(kWaitMin, kWaitMax);
            wait = time;
        }
    }
    waitingMoving =
        Observable::Timer(wait).TakeUntilDisable(gameObject()).Subscribe([this] { MovingSide(); });
}

void SplineSidesMoving::MovingSide() {
    movingSide = Observable::EveryUpdate()
                     .TakeUntilDisable(gameObject())
                     .TakeWhile([this] { return std::abs(targetOffset - movingOffset) > kArrived; })
                     .Subscribe(
                         [this] {
                             const float step = movingSideSpeed * engine::Time::deltaTime();
                             // The clamp keeps a long frame from overshooting: with 0.05 left and
                             // a step of 0.06 only 0.05 is added.
                             movingOffset += std::clamp(targetOffset - movingOffset, -step, step);
                             SetSplineOffset(movingOffset);
                         },
                         [this] { EndMove(); });
}

void SplineSidesMoving::EndMove() {
    // The handle goes first: the next cycle must not see this move as still running.
    movingSide = {};
    // A bot switched off keeps no wandering that would wake it up.
    if (!gameObject()->activeInHierarchy()) return;
    MovingSidesSimulation(false);
}

void SplineSidesMoving::StopWandering() {
    if (movingSide.active()) {
        movingSide.Dispose();
        EndMove();
    }
    // Has to come last, since EndMove above may have just started a new wait.
    waitingMoving.Dispose();
}

void SplineSidesMoving::SetSplineOffset(float offset) {
    tempOffset = {offset, startOffset.y};
    if (splineFollower) splineFollower->SetMotionOffset(tempOffset);
}

float SplineSidesMoving::GetSplineOffsetX() const {
    return splineFollower ? splineFollower->motionOffset().x : 0.0f;
}

}  // namespace game
