/*
 * Gives the racer its opening bills by making copies of the stack's own bill prefab and passing
 * them through AddMoney, which lays and counts them.
 */
#include "game/cash/StartingBills.h"

#include "engine/core/GameObject.h"
#include "game/cash/StackCash.h"
#include "game/config/CoinsConfig.h"
#include "game/flow/PurchasesManager.h"

namespace game {

void StartingBills::Start() {
    auto* stack = gameObject()->GetComponent<StackCash>();
    auto* purchases = PurchasesManager::Find();
    if (!stack || !stack->oneCash || !purchases) return;
    const int count = PurchasesManager::Config().StartBills(purchases->Improvement0Level.Value());
    // AddMoney enforces the cap too, but testing here avoids creating a bill that would belong to
    // no pile.
    for (int i = 0; i < count && stack->AmountMoney() < stack->pileCap; ++i) {
        GameObject* bill = Object::Instantiate(stack->oneCash, nullptr);
        if (!bill) return;
        stack->AddMoney(bill->transform());
    }
}

}  // namespace game
