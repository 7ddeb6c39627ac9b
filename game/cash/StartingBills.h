#pragma once
#include "engine/core/Component.h"
#include "game/foundation/Game.h"

namespace game {

// Lays the bills that improvement 0 buys on the pile of the StackCash beside it as the run's scene
// starts (after the improvement overrides), within the pile's cap.
class StartingBills : public Component {
public:
    void Start() override;
};

}  // namespace game
