#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// The ways on from a won level. The run's reward and the next level are stored as the player
// crosses the line; "double" adds the reward once more (stored at the press) and leaves "continue";
// "no thanks" and "continue" start the next run. Coins fly to the counter either way, over the
// balance already stored.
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
    // Stores the extra of `times` the run's reward and flies coins from the panel's first child, once
    // per panel.
    void Pay(int times);
    void ShowReward(int times);
    void NextLevel();

    bool paid_ = false;
    bool leaving_ = false;
};

}  // namespace game
