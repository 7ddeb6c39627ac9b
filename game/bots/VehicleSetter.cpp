/*
 * Puts a bot on one of its four vehicles and takes it off the track and back. A state calls an
 * Enable method, GetTransport sets the speed and handles leaving the track, and EnableNewTransport
 * swaps the objects and starts the spending. When the cash is gone, EnableTrack runs: a bot
 * already off the road drops out, otherwise it goes on on foot. Init must come before any of this,
 * as it finds the components and vehicle stats and enters the first state.
 */
#include "game/bots/VehicleSetter.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/bots/TransportStateChanger.h"
#include "game/cash/PointSpawnCash.h"
#include "game/foundation/EventManager.h"

namespace game {

namespace {
// The turn outlasts the slide by 0.7 s, so a boat is still turning when it appears. The off-road
// delay starts after the slide, so a boat counts as off the road 1.8 s after the gate and a flyer
// 1 s after it.
constexpr float kTurn = 1.5f;
constexpr float kSlideToWater = 0.8f;
constexpr float kOffRoadAfter = 1.0f;
constexpr float kTransportOut = 2.0f;
}  // namespace

void VehicleSetter::Awake() {
    if (auto* c = gameObject()->GetComponent<IHitTaken>())
        interactionController = Ref<IHitTaken>(c, gameObject());
}

void VehicleSetter::Start() {
    EventManager::OnStartGame.Subscribe({this, &VehicleSetter::OnStartGame});
}

StackCash* VehicleSetter::stackCash() const {
    // Null until Init has found the state changer.
    return transportStateChanger ? transportStateChanger->GetStackCash() : nullptr;
}

void VehicleSetter::Init() {
    transportStateChanger = gameObject()->GetComponent<TransportStateChanger>();
    splineSidesMoving = gameObject()->GetComponent<SplineSidesMoving>();
    _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (transport.size() < transportStats.size()) {
        Debug::LogError("VehicleSetter: a bot needs 4 vehicles, it has " + std::to_string(transport.size()),
                        this);
        return;
    }
    // Only the first four vehicles are used; extra entries are ignored. A missing one leaves a
    // null that stops Init below before any state is entered.
    for (size_t i = 0; i < transportStats.size(); ++i)
        transportStats[i] =
            transport[i] ? transport[i]->GetComponentInChildren<TransportStatsView>(true) : nullptr;
    for (const auto& stats : transportStats)
        if (!stats) {
            Debug::LogError("VehicleSetter: a vehicle of the bot has no TransportStatsView", this);
            return;
        }
    // Set here as well because EnableTrack skips GetTransport, and with it the speed, for a
    // boosted bot.
    currentSpeed = transportStats[kFoot]->transport.transportSpeed;
    if (transportStateChanger) transportStateChanger->ChangeStateNoPoof();
}

void VehicleSetter::ActivateBot(float delta, float offset) {
    if (splineSidesMoving) splineSidesMoving->ActivateSpline(delta, offset);
}

void VehicleSetter::ChangeOffset(Vector2 newOffset) {
    if (splineFollower) splineFollower->SetMotionOffset(newOffset);
}

void VehicleSetter::ActivateCrown() {
    if (_crown) _crown->SetActive(true);
}

void VehicleSetter::DeactivateCrown() {
    if (_crown) _crown->SetActive(false);
}

void VehicleSetter::EnableTrack() {
    if (!isBoost) {
        isCar = false;
        GetTransport(kFoot);
        // Before the start the bot is put on foot without the running animation.
        if (isGameStarted && follow) follow->Run();
        // A knocked-over bot stays without a vehicle until the knock shows it again.
        if (interactionController && interactionController->HitTaken() && currentTransport)
            currentTransport->SetActive(false);
    }
    // Reached with the flag set when the cash runs out on the water or in the air. BackOnRoad
    // clears the flag before it changes state, so a bot returning to the road does not drop out
    // here.
    if (isOutRoad) {
        gameObject()->SetActive(false);
        OnDropOut.Invoke(this);
        return;
    }
    // Cash gone on a boat or flyer before it was off the road: back on the track, not on the water.
    if (!isBoost && !isFinished && splineFollower && !splineFollower->enabled()) BackOnRoad();
}

void VehicleSetter::EnableBoat() {
    GetTransport(kBoat);
    if (follow) follow->Driving();
}

void VehicleSetter::EnableFly() {
    GetTransport(kFlyer);
    if (follow) follow->Driving();
}

void VehicleSetter::EnableCar() {
    isCar = true;
    GetTransport(kCar);
    if (follow) follow->Driving();
}

void VehicleSetter::GetTransport(int index) {
    // Once finished, neither the speed nor the vehicle changes.
    if (isFinished || !transportStats[static_cast<size_t>(index)]) return;
    currentSpeed = transportStats[static_cast<size_t>(index)]->transport.transportSpeed;
    if (index == kFlyer) {
        EnableNewTransport(kFlyer);
        if (splineSidesMoving) splineSidesMoving->DisableSplineFollower();
        // The flyer leaves on the gate's heading, as the boat does.
        turn = tween::Rotate(transform(), Quat::EulerAngles(targetPosition.rotation), kTurn);
        StartOutRoad();
    } else if (index == kBoat) {
        // The old vehicle hides at once, but the boat appears only when the slide to the water
        // ends, so for 0.8 s the bot is seen without a vehicle.
        DisableCurrentTransport();
        if (follow) follow->JumpInWater();
        MoveOutSpline([this] { EnableNewTransport(kBoat); });
    } else {
        EnableNewTransport(index);
    }
}

void VehicleSetter::EnableNewTransport(int index) {
    const auto i = static_cast<size_t>(index);
    if (i >= transport.size() || !transport[i]) return;
    // Checked before currentTransport is overwritten below, since it needs the vehicle being left.
    // IsTimerTransportOut then stays true for 2 s after a boat or flyer is given up for running.
    if (index == kFoot && currentTransport &&
        (currentTransport == transport[kBoat] || currentTransport == transport[kFlyer])) {
        isTimerTransportOut = true;
        timerTransportOut.Dispose();
        // Bound to destruction, not to disabling, so the flag still clears if the bot is switched
        // off meanwhile.
        timerTransportOut = Observable::Timer(kTransportOut).TakeUntilDestroy(gameObject()).Subscribe([this] {
            isTimerTransportOut = false;
        });
    }
    // Hidden first, then shown: when the new vehicle is the current one, as when BackOnRoad
    // repeats the on-foot change, the reverse order would leave it hidden.
    if (currentTransport) currentTransport->SetActive(false);
    transport[i]->SetActive(true);
    currentTransport = transport[i];
    // The index decides whether the bot goes on wandering at the new speed or stops.
    if (splineSidesMoving) splineSidesMoving->SetSpeed(index, currentSpeed);
    StackCash* stack = stackCash();
    if (!stack) return;
    if (auto* points = transport[i]->GetComponentInChildren<PointSpawnCash>(true))
        stack->FillListPointsSpawn(points->SpawnPoints());
    // Running is free; every other vehicle spends one bill per period until the pile is gone.
    if (index != kFoot)
        stack->CheckOnEnoughMoney(1.0f / transportStats[i]->transport.interval,
                                  {this, &VehicleSetter::EnableTrack});
}

void VehicleSetter::MoveOutSpline(Action<> callback) {
    // The follower must let go first, or it and the slide would both set the bot's position.
    if (splineSidesMoving) splineSidesMoving->DisableSplineFollower();
    turn = tween::Rotate(transform(), Quat::EulerAngles(targetPosition.rotation), kTurn);
    slide = tween::Move(transform(), targetPosition.position, kSlideToWater).OnComplete([this, callback] {
        callback();
        StartOutRoad();
    });
}

void VehicleSetter::StartOutRoad() {
    // For the first second off the track, OnTriggerEnter ignores road contacts, so the road being
    // left does not pull the bot straight back.
    outRoad.Dispose();
    outRoad = Observable::Timer(kOffRoadAfter).TakeUntilDisable(gameObject()).Subscribe([this] {
        isOutRoad = true;
    });
}

void VehicleSetter::DisableCurrentTransport() {
    if (currentTransport) currentTransport->SetActive(false);
    crashing.Dispose();
    // Shows whatever vehicle is current when the time is up, which may not be the one hidden
    // above.
    crashing = Observable::Timer(kKnockedOver).TakeUntilDisable(gameObject()).Subscribe([this] {
        if (currentTransport) currentTransport->SetActive(true);
    });
}

void VehicleSetter::DisableVehicleSetter() {
    isFinished = true;
    // Without this a pending timer would show the vehicle again after the finish.
    crashing.Dispose();
    if (currentTransport) currentTransport->SetActive(false);
}

void VehicleSetter::BackOnRoad() {
    isOutRoad = false;
    // A timer left running could set isOutRoad on the road, and the next time the cash ran out the
    // bot would be dropped from the race.
    outRoad.Dispose();
    // Both tweens stop before the follower takes over the transform.
    slide.Kill();
    turn.Kill();
    if (splineSidesMoving) splineSidesMoving->ActivateSplineFollower();
    // No transport means on foot. This comes after the follower is enabled, since EnableTrack
    // calls BackOnRoad again while it finds the follower disabled.
    if (transportStateChanger) transportStateChanger->ChangeState();
}

void VehicleSetter::OnTriggerEnter(engine::Collider& other) {
    if (isFinished || !isOutRoad || !other.gameObject()->CompareTag(roadTag)) return;
    BackOnRoad();
}

}  // namespace game
