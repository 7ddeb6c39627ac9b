#pragma once
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"

namespace game {

class StackCash;

// Launches the flying bills that carry a knocked-off pile to the player.
class SpawnMoneyFX : public engine::MonoBehaviour {
public:
    // Spread of the launch points around the hit racer, metres each way.
    static constexpr float kSpread = 0.2f;

    // The flying bill: a ScatteredAndTakeMoney with a rigid body and a box collider.
    Prefab Money;

    // Launches `count` flying bills from around `SpawnPointMoney`, each carrying `money` to
    // `playerStack`, and hides `money` until it arrives.
    void SpawnMoney(Transform* PlayerTarget, Transform* SpawnPointMoney, int count, Transform* money,
                    StackCash* playerStack);
};

}  // namespace game
