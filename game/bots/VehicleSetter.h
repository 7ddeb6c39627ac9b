#pragma once
#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tween.h"
#include "game/cash/StackCash.h"
#include "game/foundation/Action.h"
#include "game/foundation/Game.h"
#include "game/foundation/PriorityEvent.h"
#include "game/race/IRacer.h"
#include "game/runner/FollowObject.h"
#include "game/runner/TransportStatsView.h"
#include "game/runner/WaterEntry.h"

namespace game {

class SplineSidesMoving;
class TransportStateChanger;

// What the bot controller asks of the collisions component on the bot: whether the bot lies
// knocked over right now.
class IHitTaken {
public:
    virtual ~IHitTaken() = default;
    virtual bool HitTaken() const = 0;
};

// A bot's controller: its four vehicles (on foot, boat, flyer, car, in this order), the spending
// of a paid one, leaving the track for the water or the air and coming back at a road, the crown.
class VehicleSetter : public engine::MonoBehaviour, public ICarDriver, public IRacer {
public:
    static constexpr const char* roadTag = "Road";
    // How long a knocked-over bot rests before it races on (its vehicle and its sideways wander).
    static constexpr float kKnockedOver = 3.0f;
    static constexpr int kFoot = 0;
    static constexpr int kBoat = 1;
    static constexpr int kFlyer = 2;
    static constexpr int kCar = 3;

    Ref<FollowObject> follow;
    Ref<SplineFollower> splineFollower;
    Ref<GameObject> botHuman;
    Ref<GameObject> _crown;
    std::vector<Ref<GameObject>> transport;
    std::array<Ref<TransportStatsView>, 4> transportStats;
    Ref<TransportStateChanger> transportStateChanger;
    Ref<SplineSidesMoving> splineSidesMoving;
    Ref<IHitTaken> interactionController;
    float borderSpline = 5.0f;
    // The water entry point (position and heading), written by the gate.
    WaterEntry targetPosition;
    bool isBoost = false;

    // Raised with the bot when it drops out of the race.
    PriorityEvent<VehicleSetter*> OnDropOut;

    FollowObject* Follow() const { return follow.get(); }
    SplineFollower* SplineFollowerBot() const { return splineFollower.get(); }
    SplineFollower* RaceFollower() const override { return SplineFollowerBot(); }
    void ShowCrown(bool on) override { on ? ActivateCrown() : DeactivateCrown(); }
    engine::Animator* Animator() const { return _animator.get(); }
    GameObject* CurrentTransport() const { return currentTransport.get(); }
    bool IsOutRoad() const { return isOutRoad; }
    bool IsFinished() const { return isFinished; }
    bool IsCar() const override { return isCar; }
    bool IsTimerTransportOut() const { return isTimerTransportOut; }
    float CurrentSpeed() const { return currentSpeed; }

    void Init();
    void ActivateBot(float delta, float offset);
    void ChangeOffset(Vector2 newOffset);
    void BoostBot(bool status) { isBoost = status; }
    void ActivateCrown();
    void DeactivateCrown();
    void SetParamsIfBoat(const WaterEntry& position) { targetPosition = position; }

    void EnableTrack();
    void EnableBoat();
    void EnableFly();
    void EnableCar();
    void GetTransport(int index);
    void EnableNewTransport(int index);
    void MoveOutSpline(Action<> callback);
    // Knocked over: the vehicle hides and shows again 3 s later.
    void DisableCurrentTransport();
    // Finished: nothing switches any more.
    void DisableVehicleSetter();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnStartGame() { isGameStarted = true; }
    void StartOutRoad();
    // Back on the track as at a road contact.
    void BackOnRoad();
    StackCash* stackCash() const;

    Ref<engine::Animator> _animator;
    Ref<GameObject> currentTransport;
    bool isOutRoad = false;
    bool isFinished = false;
    bool isCar = false;
    bool isTimerTransportOut = false;
    float currentSpeed = 0.0f;
    bool isGameStarted = false;
    Subscription crashing;
    Subscription timerTransportOut;
    Subscription outRoad;
    Tween slide;
    Tween turn;
};

}  // namespace game
