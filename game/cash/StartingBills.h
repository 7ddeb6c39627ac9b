#pragma once
#include "engine/core/Component.h"
#include "game/foundation/Game.h"

namespace game {

// Lays `count` bills on the pile of the StackCash beside it as the scene starts (what improvement 0
// buys), within the pile's cap.
class StartingBills : public Component {
public:
    int count = 0;

    void Start() override;
};

}  // namespace game
