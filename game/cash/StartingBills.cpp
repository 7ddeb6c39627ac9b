#include "game/cash/StartingBills.h"

#include "engine/core/GameObject.h"
#include "game/cash/StackCash.h"

namespace game {

void StartingBills::Start() {
    auto* stack = gameObject()->GetComponent<StackCash>();
    if (!stack || !stack->oneCash) return;
    for (int i = 0; i < count && stack->AmountMoney() < stack->pileCap; ++i) {
        GameObject* bill = Object::Instantiate(stack->oneCash, nullptr);
        if (!bill) return;
        stack->AddMoney(bill->transform());
    }
}

}  // namespace game
