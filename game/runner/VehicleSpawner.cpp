/*
 * Decides which vehicle the player is using and carries out each change: by a gate, by running out
 * of cash, by touching the road, by drowning and by reviving. A change deactivates the old
 * vehicle, then activates the new one and hands it the transport. Going from the track to a boat
 * takes two calls of SetTransport, with the jump between them. isMovingOut_ and isDrowned_ turn
 * away changes that would cut into a jump or a drowning.
 */
#include "game/runner/VehicleSpawner.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/cash/PointSpawnCash.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/EventManager.h"
#include "game/runner/CameraController.h"
#include "game/runner/FlyerScript.h"
#include "game/runner/FollowObject.h"
#include "game/runner/PlayerController.h"
#include "game/runner/Reviver.h"
#include "game/runner/SplineVehicle.h"
#include "game/sound/GameSounds.h"

namespace game {

void VehicleSpawner::Awake() {
    follow = gameObject()->GetComponent<FollowObject>();
    EventManager::OnStartGame.Subscribe({this, &VehicleSpawner::OnStartGame});
}

void VehicleSpawner::Start() {
    stackCash = gameObject()->GetComponent<StackCash>();
    follow = gameObject()->GetComponent<FollowObject>();
    isTruck = true;
    isCar = false;
    SetTransportNoPoof(track);
}

// Null when the current vehicle does not run on the track, which callers use as the test for that.
SplineVehicle* VehicleSpawner::CurrentSplineVehicle() const {
    return currentTransport ? currentTransport->gameObject()->GetComponent<SplineVehicle>() : nullptr;
}

void VehicleSpawner::SetTransportNoPoof(const Transport& transport) {
    Switch(VehicleFor(transport.type), transport);
}

// The previous vehicle must already be off. Activation comes before SetTranspor, so that OnEnable
// has taken over the follower's offset before the new transport is applied.
void VehicleSpawner::Switch(Vehicle* vehicle, const Transport& transport) {
    currentTransport = vehicle;
    vehicle->ChangeState(true);
    isCar = transport.type == TransportType::Ground;
    // Before the game starts no bills move and no spending begins. After it, a vehicle other than
    // the runner needs an interval above zero: 4 is passed on as 0.25.
    if (isStart) {
        MoveCashTo(vehicle);
        // Running is free; every vehicle spends.
        if (transport.type != TransportType::Track)
            stackCash->CheckOnEnoughMoney(1.0f / transport.interval,
                                          {this, &VehicleSpawner::RemoveTransportOnRoad});
    }
    vehicle->SetTranspor(transport, stackCash.get());
}

void VehicleSpawner::SetTransport(const Transport& transport, const WaterEntry& boatPoint, bool isLeftSide,
                                  bool isReachEdge) {
    if (isDrowned_ || !currentTransport) return;
    // A flying player ignores gates; so does one on its way to the water until it is there.
    if (currentTransport->gameObject()->GetComponent<FlyerScript>()) return;
    // During the jump only the call from the water's edge gets through; a gate touched on the way
    // is ignored.
    if (isMovingOut_ && !isReachEdge) return;
    if (transport.type == TransportType::Track) {
        // Back on foot, free, with no test of the cash: it is a gate, not the cash running out.
        if (currentTransport.get() == VehicleFor(TransportType::Track)) return;
        // Read before BackOnFoot clears isCar.
        bool wasCar = isCar;
        currentTransport->ChangeState(false);
        BackOnFoot(wasCar);
        return;
    }
    isTruck = false;
    // Where a revive puts the player back; a boat's second call comes from the water's edge.
    if (transport.type == TransportType::Water || transport.type == TransportType::Fly)
        if (SplineVehicle* onTrack = CurrentSplineVehicle(); onTrack && !isMovingOut_)
            leftTrackAt_ = onTrack->splineFollower->percent();
    if (transport.type == TransportType::Water && !isReachEdge) {
        // From the boat itself there is no track to leave.
        if (SplineVehicle* onTrack = CurrentSplineVehicle()) {
            // The first of the boat's two calls. Spending stops for the jump, and currentTransport
            // goes on pointing at the deactivated vehicle, which the second call needs to get past
            // its null test. That call arrives with isReachEdge true, so it skips this branch and
            // completes the change.
            isMovingOut_ = true;
            isCar = false;
            stackCash->CancelInvoke(StackCash::spendingName);
            follow->JumpInWater();
            currentTransport->ChangeState(false);
            onTrack->MoveOutSpline([this](const Transport& t, const WaterEntry& p, bool left,
                                          bool edge) { SetTransport(t, p, left, edge); },
                                   transport, boatPoint, isLeftSide, true);
            return;
        }
    }
    isMovingOut_ = false;
    follow->Driving();
    currentTransport->ChangeState(false);
    PlayPoof();
    Switch(VehicleFor(transport.type), transport);
    // Reached once per completed change, so a jump to a boat is recorded at its end, and a return
    // to foot is not recorded.
    taken_.push_back(transport.name);
}

// Passed to the cash as the callback for spending; it acts only if the current vehicle is listed
// in vehicles.
void VehicleSpawner::RemoveTransportOnRoad() {
    for (auto& v : vehicles)
        if (currentTransport && v == currentTransport.get()) return RemoveTransport();
}

void VehicleSpawner::RemoveTransport() {
    if (isDrowned_ || isMovingOut_ || !currentTransport) return;
    Vehicle* left = currentTransport.get();
    if (left == VehicleFor(TransportType::Track)) return;
    isTruck = true;
    bool wasCar = isCar;
    left->ChangeState(false);
    // Off the track, one bill or none means drowning, while two are enough to go back on foot. The
    // car is on the road, so it always ends on foot, even with no bills.
    if (stackCash->stackCount() < 2 && left != VehicleFor(TransportType::Ground)) {
        DrownPlayer();
        return;
    }
    BackOnFoot(wasCar);
}

// Expects the old vehicle to be off already. A player leaving a car keeps the sideways position,
// since the car was on the track too; after a boat or a flyer the runner starts on the centre
// line.
void VehicleSpawner::BackOnFoot(bool wasCar) {
    leftTrackAt_.reset();
    isTruck = true;
    isCar = false;
    PlayPoof();
    Vehicle* runner = VehicleFor(TransportType::Track);
    currentTransport = runner;
    runner->ChangeState(true);
    // Projected from where the player is first; then centred, unless it comes out of a car.
    runner->SetTranspor(track, stackCash.get());
    if (!wasCar)
        if (SplineVehicle* onTrack = CurrentSplineVehicle()) onTrack->ResetOffset();
    follow->Run();
    MoveCashTo(runner);
}

void VehicleSpawner::MoveCashTo(Vehicle* vehicle) {
    if (!stackCash) return;
    if (auto* points = vehicle->gameObject()->GetComponent<PointSpawnCash>())
        stackCash->FillListPointsSpawn(points->SpawnPoints());
}

void VehicleSpawner::PlayPoof() {
    GameSounds::Play(Sound::Vehicle);
    if (!truckPoofEffect) return;
    // The object may still be inactive from its creation, so it is activated before Play.
    truckPoofEffect->SetActive(true);
    if (auto* effect = truckPoofEffect->GetComponentInChildren<ParticleSystem>()) effect->Play();
}

void VehicleSpawner::DrownPlayer() {
    GameSounds::Play(Sound::Splash);
    isDrowned_ = true;
    ++drownings_;
    follow->Drown();
    Transform* player = transform();
    Vector3 p = player->position(), f = player->forward();
    // x and z are moved separately from y, so the slide can start at once and the sinking at
    // kSinkStart. Both finish at kDrownEnd, because the sinking lasts kDrownEnd - kSinkStart.
    drownTweens_ = {tween::MoveX(player, p.x + kDrownSlide * f.x, kDrownEnd),
                    tween::MoveZ(player, p.z + kDrownSlide * f.z, kDrownEnd)};
    drownTimers_ = {
        Observable::Timer(kSinkStart).TakeUntilDestroy(gameObject()).Subscribe([this, player] {
            // Kept with the others so that Revive can stop it too.
            drownTweens_.push_back(tween::MoveY(player, kSinkDepth, kDrownEnd - kSinkStart));
        }),
        Observable::Timer(kDrownEnd).TakeUntilDestroy(gameObject()).Subscribe([this] { DrownEnded(); }),
    };
}

void VehicleSpawner::DrownEnded() {
    // With a Reviver present the level stays open and the outcome is left to it; otherwise the
    // level ends here.
    if (auto* reviver = gameObject()->GetComponent<Reviver>()) return reviver->OnDrowned();
    if (LevelManager* levels = LevelManager::Instance()) levels->EndLevel({0, false});
}

void VehicleSpawner::Revive() {
    if (!isDrowned_) return;
    // Tweens and timers go first: a tween left running would pull the revived player back down,
    // and a timer would still call DrownEnded.
    for (auto& t : drownTweens_) t.Kill();
    for (auto& s : drownTimers_) s.Dispose();
    drownTweens_.clear();
    drownTimers_.clear();
    stackCash->CancelInvoke(StackCash::spendingName);
    isDrowned_ = false;
    follow->Revive();
    // Copied because BackOnFoot resets leftTrackAt_.
    const std::optional<double> leftAt = leftTrackAt_;
    BackOnFoot(false);
    if (SplineVehicle* onTrack = CurrentSplineVehicle(); onTrack && leftAt) {
        // Replaces the point BackOnFoot projected from the place of drowning with the one where
        // the player left the track.
        onTrack->splineFollower->SetPercent(*leftAt);
        // The camera's cart comes back with the runner, instead of riding on from the water.
        if (auto* camera = CameraController::Instance()) camera->FreezeX(true);
    }
}

void VehicleSpawner::DisableCurrentTransport() {
    if (currentTransport) currentTransport->ChangeState(false);
    // Stopped here as well, because a boat or a flyer may be current and the follower belongs to
    // the player.
    if (PlayerController* player = PlayerController::Instance()) player->Follower()->follow = false;
    SetEnabled(false);
}

void VehicleSpawner::OnTriggerEnter(engine::Collider& other) {
    // Touching the road ends a ride, but RemoveTransport ignores it while the player is on foot,
    // jumping or drowned.
    if (isStart && other.gameObject()->CompareTag(roadTag)) RemoveTransport();
}

}  // namespace game
