/*
 * Keeps a racer's pile of bills: trigger contacts add or remove bills, a repeating call spends
 * them, and a hit empties the pile. The bills sit in stack_, while stackCount_ and amountMoney_
 * are counted separately. AddToStack lays a bill at the height stackCount_ gives and CountBills
 * then moves both counters, so additions lay first and count second. RoomForOneMore holds
 * additions to the cap, and ResizeTrail fits the falling-money effect to the number of bills.
 */
#include "game/cash/StackCash.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/cash/CashGate.h"
#include "game/cash/ObjectMovement.h"
#include "game/cash/SpawnMoneyFX.h"
#include "game/sound/GameSounds.h"
#include "game/visuals/RotateObject.h"
#include "game/visuals/TransparentMaterial.h"

namespace game {

// Bills already laid keep their old spacing until they are laid again, and a lower cap removes
// none of them; it only stops further additions.
void StackCash::Configure(const DataInstaller& data) {
    pileCap = data.pileCap;
    offset = data.pileOffset;
}

void StackCash::Start() {
    if (fallingVFX) {
        if (Transform* a = anchor()) fallingVFX->transform()->SetPosition(a->position());
        trail_ =
            Ref<engine::ParticleSystem>(fallingVFX->GetComponentInChildren<engine::ParticleSystem>(true));
    }
    if (auto* c = gameObject()->GetComponent<ICarDriver>()) carDriver_ = Ref<ICarDriver>(c, gameObject());
}

bool StackCash::isSpending() const {
    return IsInvoking(spendingName);
}

// Null when the list is empty, the index is out of range or the chosen point is gone, so callers
// test the result.
Transform* StackCash::anchor() const {
    if (indexPointSpawn_ < 0 || indexPointSpawn_ >= static_cast<int>(pointsSpawn.size())) return nullptr;
    return pointsSpawn[static_cast<size_t>(indexPointSpawn_)].get();
}

void StackCash::OnTriggerEnter(engine::Collider& other) {
    GameObject* object = other.gameObject();
    if (object->CompareTag(cashTag)) {
        TakeBundle(object->transform());
    } else if (object->CompareTag(cashGateTag)) {
        auto* gate = object->GetComponent<CashGate>();
        if (!gate) {
            Debug::LogError("An object tagged \"CashGate\" carries no CashGate", object);
            return;
        }
        // Signed number of bills, worked out from the count before the pile changes. By
        // GateEffect's rule a times-3 gate on 4 bills gives +8.
        std::int64_t change = gate->Change(stackCount_);
        if (gameObject()->CompareTag(playerTag)) {
            if (auto* fade = object->GetComponent<TransparentMaterial>()) fade->SetTransparentMaterial();
            if (change != 0) GameSounds::Play(change > 0 ? Sound::GatePlus : Sound::GateMinus);
        }
        if (change > 0) AddNewBills(change, object->transform()->position());
        if (change < 0) RemoveTopBills(-change);
    }
}

// A refused bill is left untouched, tag and colliders included, so it can still be picked up
// later. The car test comes first, so driving over bills with a full pile logs nothing.
void StackCash::TakeBundle(Transform* bill) {
    if (carDriver_ && carDriver_->IsCar()) return;
    if (!RoomForOneMore()) return;
    AddToStack(bill);
    CountBills(1);
    if (gameObject()->CompareTag(playerTag)) GameSounds::Play(Sound::Bill, 0.6f);
}

bool StackCash::RoomForOneMore() {
    if (stackCount_ < pileCap) return true;
    if (!capLogged_)
        Debug::Log(gameObject()->name + ": the pile is full at " + std::to_string(pileCap) + " bills", this);
    capLogged_ = true;
    return false;
}

void StackCash::AddNewBills(std::int64_t count, const Vector3& origin) {
    // The cap is tested again for each bill, which works because CountBills runs inside the loop.
    // With 995 bills and a cap of 999, a gate of +10 lays 4 and the fifth test refuses.
    for (std::int64_t i = 0; i < count && RoomForOneMore(); ++i) {
        GameObject* bill = Object::Instantiate(oneCash, nullptr);
        if (!bill) return;
        bill->transform()->SetPositionAndRotation(
            origin + Vec3::up * (offset * static_cast<float>(stackCount_)), Quat::identity);
        AddToStack(bill->transform());
        CountBills(1);
    }
}

void StackCash::RemoveTopBills(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !stack_.empty(); ++i) {
        // Counting down before the event lets listeners read the new amount. The loop ends with
        // the pile: -10 on 3 bills raises DeleteMoney three times.
        CountBills(-1);
        DestroyTopBill();
        DeleteMoney.Invoke(1);
    }
    ResizeTrail();
}

// The pile must not be empty, since back() on an empty vector is undefined; both callers test this
// first. They also resize the trail afterwards.
void StackCash::DestroyTopBill() {
    Ref<ObjectMovement> top = stack_.back();
    stack_.pop_back();
    if (top) Object::Destroy(top->gameObject());
}

// Both checks come before the first change, so a bill that cannot be laid stays as it was. Nothing
// is returned: a caller that needs to know compares the size of stack_, as AddMoney does.
void StackCash::AddToStack(Transform* cash) {
    auto* movement = cash->gameObject()->GetComponent<ObjectMovement>();
    if (!movement) {
        Debug::LogError("A bill without an ObjectMovement cannot join a pile", cash->gameObject());
        return;
    }
    Transform* a = anchor();
    if (!a) {
        Debug::LogError(gameObject()->name + ": the pile has no anchor to lay a bill on", this);
        return;
    }
    cash->gameObject()->tag = pileTag;
    // A bill in a pile is no longer something to run into.
    for (auto* c : cash->gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(false);
    // Nor does it spin as it did on the road.
    for (auto* spin : cash->gameObject()->GetComponentsInChildren<RotateObject>(true)) {
        spin->SetEnabled(false);
        spin->transform()->SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    stack_.emplace_back(movement);
    ResizeTrail();
    // The parent is set before the teleport because TeleportTotarget turns the bill to match its
    // parent.
    cash->SetParent(a);
    movement->stackCash = Ref<StackCash>(this);
    // stackCount_ does not include this bill yet, so it is the bill's index from 0: with 3 bills
    // below and a spacing of 0.06 it lies at 0.18.
    movement->TeleportTotarget(a, {0.0f, offset * static_cast<float>(stackCount_), 0.0f});
}

void StackCash::AddMoney(Transform* money) {
    if (!RoomForOneMore()) return;
    std::size_t before = stack_.size();
    AddToStack(money);
    if (stack_.size() == before) return;
    CountBills(1);
}

void StackCash::RemoveMoney(ObjectMovement* movement) {
    std::erase_if(stack_, [movement](const Ref<ObjectMovement>& m) { return m.get() == movement; });
    stackCount_ = amountMoney_ = 0;
    ResizeTrail();
}

void StackCash::RemoveAllMoney() {
    stack_.clear();
    stackCount_ = amountMoney_ = 0;
    ResizeTrail();
}

void StackCash::TakeHit(StackCash* anotherStack, bool isAddMoney) {
    SetTrailActive(false);
    // Bills to destroy are gathered and destroyed only after RemoveAllMoney, so stack_ holds none
    // of them by then. Bills also end here when isAddMoney is set but the effect or the other
    // stack is missing.
    std::vector<GameObject*> dropped;
    for (auto& bill : stack_) {
        if (!bill) continue;
        Transform* t = bill->transform();
        t->SetParent(nullptr, true);
        if (isAddMoney && hitMoneyVFX && anotherStack)
            hitMoneyVFX->SpawnMoney(anotherStack->transform(), transform(), 1, t, anotherStack);
        else
            dropped.push_back(t->gameObject());
    }
    RemoveAllMoney();
    for (GameObject* go : dropped) Object::Destroy(go);
}

void StackCash::CheckOnEnoughMoney(float interval, Action<> callback) {
    // Runs before the check, so even a rejected interval ends the previous spending, without
    // calling its callback.
    CancelInvoke(spendingName);
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(interval > 0.0f) || !std::isfinite(interval)) {
        Debug::LogError(gameObject()->name + ": a spending period must be above 0 seconds, got " +
                            std::to_string(interval),
                        this);
        return;
    }
    endMoneyCallback_ = std::move(callback);
    interval_ = interval;
    InvokeRepeating(
        spendingName, [this] { MinusCash(); }, interval, interval);
}

// After a hit has emptied the pile, the next step finds no bill, raises no DeleteMoney, and still
// ends the spending and calls the callback.
void StackCash::MinusCash() {
    CountBills(-1);
    if (!stack_.empty()) {
        DestroyTopBill();
        DeleteMoney.Invoke(1);
    }
    ResizeTrail();
    if (amountMoney_ > 0) return;
    CancelInvoke(spendingName);
    // The callback may call CheckOnEnoughMoney, which replaces endMoneyCallback_, so a copy is
    // run. Cancelling beforehand keeps a spending started there alive.
    Action<> done = endMoneyCallback_;
    done();
}

void StackCash::DisableStackCash() {
    CancelInvoke(spendingName);
    SetTrailActive(false);
    SetEnabled(false);
}

void StackCash::FillListPointsSpawn(const std::vector<Ref<Transform>>& newPoints) {
    bool any =
        std::any_of(newPoints.begin(), newPoints.end(), [](const Ref<Transform>& p) { return bool(p); });
    if (any)
        pointsSpawn = newPoints;
    else
        Debug::LogError(gameObject()->name + ": no cash points to move the pile onto; it stays where it is",
                        this);
    // Dropping empty entries makes index 0 a usable anchor: {empty, A, B} becomes {A, B}.
    std::erase_if(pointsSpawn, [](const Ref<Transform>& p) { return !p; });
    // MoveAllCash counts every bill again as it lays it, so both counters start from zero.
    stackCount_ = amountMoney_ = 0;
    indexPointSpawn_ = 0;
    if (Transform* a = anchor(); a && fallingVFX) fallingVFX->transform()->SetPosition(a->position());
    MoveAllCash();
    CancelInvoke(spendingName);
}

void StackCash::CountBills(std::int64_t change) {
    stackCount_ = std::max<std::int64_t>(0, stackCount_ + change);
    amountMoney_ = std::max<std::int64_t>(0, amountMoney_ + change);
}

// Expects zeroed counters, since stackCount_ gives each bill its height. Three bills at a spacing
// of 0.06 land at 0, 0.06 and 0.12 and leave the count at 3; erasing vanished bills first avoids
// gaps.
void StackCash::MoveAllCash() {
    std::erase_if(stack_, [](const Ref<ObjectMovement>& m) { return !m; });
    Transform* a = anchor();
    if (!a) return;
    for (const Ref<ObjectMovement>& bill : stack_) {
        bill->transform()->SetParent(a);
        bill->TeleportTotarget(a, {0.0f, offset * static_cast<float>(stackCount_), 0.0f});
        CountBills(1);
    }
}

// Uses the size of stack_ rather than the counters because AddToStack calls it before the new bill
// is counted. By default 10 bills give a length of 1.1737 and a rate of 0.3 + 0.1 = 0.4.
void StackCash::ResizeTrail() {
    SetTrailActive(!stack_.empty());
    if (!trail_) return;
    float bills = static_cast<float>(stack_.size());
    trail_->shapeLength = fallingVFXLenthScale * bills;
    trail_->rateOverDistance = fallingVFXScaleStart + fallingVFXScale * bills;
}

void StackCash::SetTrailActive(bool value) {
    if (fallingVFX && fallingVFX->activeSelf() != value) fallingVFX->SetActive(value);
}

}  // namespace game
