#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// The ways on from a won level. "Double" flies twice the run's reward to the balance and leaves
// "continue"; "no thanks" pays the reward once; "continue" pays it once unless the double did.
// Each way on moves the level counter on and starts the next run; a reward is paid once.
class NextLevelPanel : public Component {
public:
    Ref<GameObject> DoubleButton, NoThanksButton, ContinueButton;
    bool enableAds = true;
    // Shows the coins the panel pays ("+N"), if set.
    Ref<TextLabel> rewardText;

    void Start() override;
    void DoubleClick() { OnWatchedAds(); }
    void OnWatchedAds();
    void NoClick();
    void ContinueClick();
    void ShowContinue(bool show);

    bool paid() const { return paid_; }

private:
    // Flies `times` the run's reward from the panel's first child, once per panel.
    void Pay(int times);
    void ShowReward(int times);
    void NextLevel();

    bool paid_ = false;
    bool leaving_ = false;
};

}  // namespace game
