#pragma once
#include "engine/core/Component.h"
#include "game/foundation/Game.h"

namespace game {

// Shows a random emoji of the art configuration on its image: a happy one when `isPositive`,
// a sad one otherwise. Chosen as it wakes, so the card never shows an empty image.
class EmojiSetter : public Component {
public:
    bool isPositive = true;

    void Awake() override;
};

}  // namespace game
