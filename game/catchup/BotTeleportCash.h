#pragma once
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "game/foundation/Game.h"

namespace game {

// The small pile a dropped bot carries while it glides down; it empties bill by bill.
class BotTeleportCash : public engine::MonoBehaviour {
public:
    // Seconds between two bills vanishing.
    static constexpr float kStep = 0.1f;
    static constexpr int kBills = 5;

    std::vector<Ref<GameObject>> _cash;
    bool IsSpend = false;

    void Spend();
    void StopSpend() { IsSpend = false; }
    engine::Routine Spending();

    // A pile of kBills bills.
    static Prefab Template();
};

}  // namespace game
