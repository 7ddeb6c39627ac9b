#pragma once
#include "engine/core/Component.h"
#include "game/foundation/Game.h"

namespace game {

// The value a cash object stands for.
class Money : public Component {
public:
    float amountMoney = 1.0f;
    float AmountMoney() const { return amountMoney; }
};

}  // namespace game
