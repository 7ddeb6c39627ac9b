/*
 * Turns a gate's effect and value into a signed change of a pile's bill count, and writes the
 * gate's caption at start.
 */
#include "game/cash/CashGate.h"

#include <cstdlib>

#include "engine/ui/TextLabel.h"

namespace game {

std::int64_t CashGate::Change(std::int64_t stackCount) const {
    const std::int64_t amount = std::llabs(static_cast<long long>(value));
    switch (gateEffect) {
        case game::GateEffect::Minus:
            return -amount;
        case game::GateEffect::Plus:
            return amount;
        case game::GateEffect::Multiply:
            // A value of 3 on 10 bills adds (3 - 1) × 10 = 20, making 30.
            return value > 1 ? (value - 1) * stackCount : 0;
    }
    return 0;
}

void CashGate::Start() {
    if (gateText) gateText->SetText(GateCaption(gateEffect, value));
}

}  // namespace game
