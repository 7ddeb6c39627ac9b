#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Game.h"

namespace game {

// On the win card: as the card opens, the title and the line under it fit the player's place. A
// podium cheers ("LEVEL COMPLETE!", "Great run!"); a finish further back says what would help
// ("FINISHED!", "More cash, faster vehicles!") over the place it took.
class WinCardWords : public Component {
public:
    static constexpr int kPodium = 3;

    Ref<Transform> title, praise;  // labels whose texts are language keys

    void OnEnable() override;
};

}  // namespace game
