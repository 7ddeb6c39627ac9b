/*
 * Hides a pile of bills one at a time from a coroutine. Template stacks the bills and stores them
 * in _cash from the bottom up; Spend raises IsSpend and starts Spending, which walks _cash from
 * its end. Bills are deactivated, not destroyed, and StopSpend takes effect between passes.
 */
#include "game/catchup/BotTeleportCash.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/cash/CashArt.h"

namespace game {

void BotTeleportCash::Spend() {
    IsSpend = true;
    StartCoroutine(Spending());
}

engine::Routine BotTeleportCash::Spending() {
    // A pass that has begun runs to its end; an empty pile ends at once.
    while (IsSpend && !_cash.empty()) {
        // Counting down takes the top bill first. The test comes before the decrement, so index 0
        // still runs and the unsigned i never wraps inside the body.
        for (size_t i = _cash.size(); i-- > 0;) {
            if (_cash[i]) _cash[i]->SetActive(false);
            co_await engine::WaitForSeconds{kStep};
        }
    }
}

Prefab BotTeleportCash::Template() {
    return Prefab{"TeleportCash", [](Transform* parent) {
                      auto* root = GameObject::Create("TeleportCash", parent);
                      auto* pile = root->AddComponent<BotTeleportCash>();
                      for (int i = 0; i < kBills; ++i) {
                          auto* bill = GameObject::Create("Bill", root->transform());
                          auto* r = bill->AddComponent<MeshRenderer>();
                          r->mesh = CashArt::BillMesh();
                          r->SetSharedMaterial(CashArt::BillMaterial());
                          bill->transform()->SetLocalPosition({0.0f, 0.06f * static_cast<float>(i), 0.0f});
                          pile->_cash.emplace_back(bill);
                      }
                      return root;
                  }};
}

}  // namespace game
