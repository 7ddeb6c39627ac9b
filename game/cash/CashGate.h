#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/TextLabel.h"
#include "game/cash/GateEffect.h"
#include "game/foundation/Game.h"

namespace game {

// On a gate object tagged "CashGate" with a trigger volume: adds, removes or multiplies the bills of
// every racer that runs through it, every time.
class CashGate : public engine::MonoBehaviour {
public:
    Ref<engine::TextLabel> gateText;
    std::int32_t value = 0;
    game::GateEffect gateEffect = game::GateEffect::Plus;

    std::int32_t GetValue() const { return value; }
    game::GateEffect GateEffect() const { return gateEffect; }

    // The bills the gate adds to (positive) or takes from (negative) a pile of `stackCount`.
    std::int64_t Change(std::int64_t stackCount) const;

    void Start() override;
};

}  // namespace game
