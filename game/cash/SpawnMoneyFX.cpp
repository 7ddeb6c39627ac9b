/*
 * Launches copies of the flying-bill prefab around a hit racer and hides the bill they stand for.
 * Each copy is handed its target, the original bill and the receiving pile, and does the delivery
 * itself. StackCash::TakeHit calls this once per bill, with a count of 1.
 */
#include "game/cash/SpawnMoneyFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/cash/ScatteredAndTakeMoney.h"
#include "game/cash/StackCash.h"

namespace game {

void SpawnMoneyFX::SpawnMoney(Transform* PlayerTarget, Transform* SpawnPointMoney, int count,
                              Transform* money, StackCash* playerStack) {
    if (Money && SpawnPointMoney)
        for (int i = 0; i < count; ++i) {
            const Vector3 p = SpawnPointMoney->position();
            // With a spread of 0.2, a launch point at x = 3 gives 2.8 to 3.2; the height is not
            // spread.
            const float x = p.x + Random::Range(-kSpread, kSpread);
            const float z = p.z + Random::Range(-kSpread, kSpread);
            GameObject* copy = Object::Instantiate(Money);
            copy->transform()->SetPositionAndRotation({x, p.y, z}, Quat::identity);
            if (auto* flying = copy->GetComponent<ScatteredAndTakeMoney>()) {
                flying->Target = Ref<Transform>(PlayerTarget);
                flying->Money = Ref<Transform>(money);
                flying->PlayerStack = Ref<StackCash>(playerStack);
            }
        }
    if (money)
        if (auto* r = money->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true))
            r->SetEnabled(false);
}

}  // namespace game
