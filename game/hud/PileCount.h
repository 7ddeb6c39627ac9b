#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// In the race's corner: the bills the player carries, to weigh against a gate's price.
class PileCount : public Component {
public:
    Ref<TextLabel> text;

    void Update() override;

private:
    std::int64_t shown_ = -1;
};

}  // namespace game
