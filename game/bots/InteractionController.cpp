/*
 * Lets the player's car or truck knock a bot off its line. A trigger contact is filtered by the
 * bot's state and by who hit it; then side steering stops, the stack takes the hit and tweens
 * throw the bot in an arc. A coroutine started with the throw switches off the current transport
 * and later makes the bot hittable again. The hitTaken flag spans the whole sequence and blocks a
 * second hit.
 */
#include "game/bots/InteractionController.h"

#include "engine/core/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tween.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/bots/TransportStateChanger.h"
#include "game/cash/StackCash.h"
#include "game/runner/VehicleSpawner.h"
#include "game/sound/GameSounds.h"

namespace game {

void InteractionController::Awake() {
    GameObject* bot = gameObject();
    // References that are already set are kept; only the empty ones are looked up on the bot.
    if (!capsuleCollider) capsuleCollider = Ref(bot->GetComponent<engine::CapsuleCollider>());
    if (!_sidesMoving) _sidesMoving = Ref(bot->GetComponent<SplineSidesMoving>());
    if (!_stackCash) _stackCash = Ref(bot->GetComponent<StackCash>());
    if (!vehicleSetter) vehicleSetter = Ref(bot->GetComponent<VehicleSetter>());
    if (!transportStateChanger) transportStateChanger = Ref(bot->GetComponent<TransportStateChanger>());
}

bool InteractionController::Hittable() const {
    if (!active || hitTaken) return false;
    if (vehicleSetter && vehicleSetter->IsOutRoad()) return false;
    // Sliding off the track onto the water, or otherwise off its follower.
    if (_sidesMoving && _sidesMoving->splineFollower && !_sidesMoving->splineFollower->enabled())
        return false;
    return true;
}

// Finds the stack behind a collider tagged as the player or as one of its vehicles. A stack counts
// only if its object also has a VehicleSpawner, so a non-null result guarantees a non-null
// spawner, which the caller relies on.
StackCash* InteractionController::HitterStack(engine::Collider& other, VehicleSpawner*& spawner) const {
    StackCash* stack = nullptr;
    if (other.CompareTag(playerTag)) {
        stack = other.gameObject()->GetComponent<StackCash>();
    } else if (other.CompareTag(playerTransportTag)) {
        // A vehicle's collider sits two levels below the root: collider, vehicle, root.
        Transform* vehicle = other.transform()->parent();
        Transform* root = vehicle ? vehicle->parent() : nullptr;
        if (root) stack = root->gameObject()->GetComponentInChildren<StackCash>();
    }
    spawner = stack ? stack->gameObject()->GetComponent<VehicleSpawner>() : nullptr;
    return spawner ? stack : nullptr;
}

void InteractionController::OnTriggerEnter(engine::Collider& other) {
    if (!Hittable()) return;
    VehicleSpawner* spawner = nullptr;
    StackCash* hitter = HitterStack(other, spawner);
    // A boat or a flyer passes through.
    if (!hitter || !(spawner->IsTruck() || spawner->IsCar())) return;
    // Set before any effect, so another contact during the throw is turned away by Hittable.
    hitTaken = true;
    if (_sidesMoving) _sidesMoving->StopFollow();
    if (_stackCash) _stackCash->TakeHit(hitter, !spawner->IsCar());
    if (_poof) _poof->Play();
    const bool right = _sidesMoving && _sidesMoving->GetSplineOffsetX() > 0.0f;
    // Throws towards the centre line: an offset of 2 gives -1 and one of -2 gives 1. An offset of
    // 0, or no side steering, also gives 1.
    TakeHit(right ? -1 : 1);
}

void InteractionController::TakeHit(int direction) {
    GameSounds::Play(Sound::Knock);
    Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 f = t->forward();
    const Vector3 r = t->right();
    const float side = kThrowSide * static_cast<float>(direction);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    StartCoroutine(Timer());
    // The sideways moves last two half arcs, as long as the rise and fall together, so they end as
    // the bot lands.
    tween::MoveX(t, p.x + kThrowAhead * f.x + side * r.x, 2.0f * kHalfArc);
    tween::MoveZ(t, p.z + kThrowAhead * f.z + side * r.z, 2.0f * kHalfArc);
    // Both heights are absolute, so the bot comes down at 0 whatever height it was hit at. The Ref
    // lets the callback skip the fall if the bot is gone by then.
    tween::MoveY(t, kThrowHeight, kHalfArc).OnComplete([t = Ref<Transform>(t)] {
        if (t) tween::MoveY(t.get(), 0.0f, kHalfArc);
    });
}

engine::Routine InteractionController::Timer() {
    // The transport is switched off a frame after the hit, not inside the trigger callback.
    co_await engine::WaitFrames{1};
    if (vehicleSetter) vehicleSetter->DisableCurrentTransport();
    co_await engine::WaitForSeconds{kRecover};
    // The collider and the flag are restored together; with either one left as it was, the bot
    // could not be hit again.
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    hitTaken = false;
}

}  // namespace game
