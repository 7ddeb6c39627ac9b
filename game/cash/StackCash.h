#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/config/DataInstaller.h"
#include "game/foundation/Action.h"
#include "game/foundation/Game.h"
#include "game/foundation/PriorityEvent.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ObjectMovement;
class SpawnMoneyFX;

// What the stack asks of the racer's vehicle switcher on its own object (the player's
// VehicleSpawner, a bot's VehicleSetter): a racer driving its car picks up no bills.
class ICarDriver {
public:
    virtual ~ICarDriver() = default;
    virtual bool IsCar() const = 0;
};

// A racer's pile of bills. The bills are children of the anchor in use, the k-th one (from 0)
// `offset` × k above it; the pile is the racer's money. Counts are 64-bit and never go below 0;
// no addition takes a pile above `pileCap`.
class StackCash : public engine::MonoBehaviour {
public:
    static constexpr const char* cashGateTag = "CashGate";
    static constexpr const char* cashTag = "Cash";
    static constexpr const char* pileTag = "PlayerCash";
    static constexpr const char* playerTag = "Player";  // the player's racer, whose gates fade behind it
    static constexpr const char* spendingName = "MinusCash";

    // Vertical distance between two bills of the pile; its builder takes it from the configuration.
    float offset = 0.06f;
    // The stack anchors; the pile is laid on the first one.
    std::vector<Ref<Transform>> pointsSpawn;
    // One bill (with an ObjectMovement), made by gates that add.
    Prefab oneCash;
    // The falling-money trail: a particle effect in its children, shown while bills are carried.
    Ref<engine::GameObject> fallingVFX;
    float fallingVFXScale = 0.01f;          // emission per unit of distance added per bill
    float fallingVFXScaleStart = 0.3f;      // emission per unit of distance of an empty pile
    float fallingVFXLenthScale = 0.11737f;  // trail length per bill
    // The most bills a pile holds; from the configuration too.
    std::int64_t pileCap = 999;
    // Launches the flying bills of a knocked-off pile.
    Ref<SpawnMoneyFX> hitMoneyVFX;

    // Raised with 1 for every bill that a Minus gate or the spending removes.
    PriorityEvent<int> DeleteMoney;

    std::int64_t AmountMoney() const { return amountMoney_; }
    // Bills laid in the pile; the height of the next one.
    std::int64_t stackCount() const { return stackCount_; }
    // The current spending period, in seconds.
    float Interval() const { return interval_; }
    const std::vector<Ref<ObjectMovement>>& stack() const { return stack_; }
    bool isSpending() const;
    // Whether the cap has stopped an addition in this stack's life.
    bool capReached() const { return capLogged_; }

    // Lays one bill on top of the pile; the counters are the caller's.
    void AddToStack(Transform* cash);
    // AddToStack, then one more bill counted (a bill that arrives from elsewhere).
    void AddMoney(Transform* money);
    // Drops the bill from the pile (its object stays) and zeroes the counters.
    void RemoveMoney(ObjectMovement* movement);
    // Drops every bill from the pile (the objects stay) and zeroes the counters.
    void RemoveAllMoney();

    // Starts spending one bill every `interval` seconds, the first `interval` from now, through the
    // repeating call "MinusCash"; `callback` runs once when the money runs out.
    void CheckOnEnoughMoney(float interval, Action<> callback = {});
    // Spends one bill (the repeating call's step).
    void MinusCash();
    // Knocks the whole pile off: with `isAddMoney` every bill flies to `anotherStack` (the
    // hitter's), else the bills are destroyed. A running spending ends at its next step.
    void TakeHit(StackCash* anotherStack, bool isAddMoney);
    // Stops the spending, hides the trail and disables this component (the racer finished).
    void DisableStackCash();

    // Moves the pile onto new anchors, re-laid from the bottom on the first one, and stops the
    // spending. An empty set of anchors is logged and the old ones are kept.
    void FillListPointsSpawn(const std::vector<Ref<Transform>>& newPoints);
    // Re-lays every bill on the current anchor.
    void MoveAllCash();

    // The pile's cap and bill spacing of the game's configuration.
    void Configure(const DataInstaller& data);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend class CashGate;

    void TakeBundle(Transform* bill);
    // Adds up to `count` new bills made from `oneCash` at `origin`; fewer when the cap is reached.
    void AddNewBills(std::int64_t count, const Vector3& origin);
    // Removes up to `count` bills from the top, as far as there are bills.
    void RemoveTopBills(std::int64_t count);
    void DestroyTopBill();
    // Whether one more bill fits under the cap; logs the first refusal.
    bool RoomForOneMore();
    // Moves both counters by `change` bills, neither below zero.
    void CountBills(std::int64_t change);
    void ResizeTrail();
    void SetTrailActive(bool value);
    Transform* anchor() const;

    std::vector<Ref<ObjectMovement>> stack_;
    std::int64_t stackCount_ = 0;
    std::int64_t amountMoney_ = 0;
    float interval_ = 0.0f;
    int indexPointSpawn_ = 0;
    Action<> endMoneyCallback_;
    Ref<ICarDriver> carDriver_;
    Ref<engine::ParticleSystem> trail_;
    bool capLogged_ = false;
};

}  // namespace game
