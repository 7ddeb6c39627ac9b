#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Game.h"

namespace game {

// The ways on from a won level: both buttons move the level counter on and start the next run.
class NextLevelPanel : public Component {
public:
    Ref<GameObject> DoubleButton, NoThanksButton, ContinueButton;
    bool enableAds = true;

    void NoThanksClick() { NextLevel(); }
    void ContinueClick() { NextLevel(); }

private:
    void NextLevel();
};

}  // namespace game
