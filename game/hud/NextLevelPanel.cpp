#include "game/hud/NextLevelPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/hud/CoinsTakeUIManager.h"

namespace game {

void NextLevelPanel::Start() {
    if (!enableAds) ShowContinue(true);
    ShowReward(1);
}

void NextLevelPanel::ShowReward(int times) {
    if (!rewardText) return;
    // Appended, not concatenated: GCC 12 at -O3 flags "+" + to_string with an overlap that is not there.
    std::string shown = "+";
    shown += std::to_string(static_cast<std::int64_t>(GameManager::Instance()->Status().addedCoins) * times);
    rewardText->SetText(shown);
}

void NextLevelPanel::ShowContinue(bool show) {
    if (DoubleButton) DoubleButton->SetActive(!show);
    if (NoThanksButton) NoThanksButton->SetActive(!show);
    if (ContinueButton) ContinueButton->SetActive(show);
}

void NextLevelPanel::OnWatchedAds() {
    if (leaving_) return;
    if (!paid_) ShowReward(2);
    Pay(2);
    ShowContinue(true);
}

void NextLevelPanel::NoClick() {
    Pay(1);
    NextLevel();
}

void NextLevelPanel::ContinueClick() {
    Pay(1);
    NextLevel();
}

void NextLevelPanel::Pay(int times) {
    if (paid_) return;
    paid_ = true;
    const std::int64_t reward = GameManager::Instance()->Status().addedCoins;
    // The run's reward was stored as the player crossed the line; the double's extra is stored now.
    if (times > 1)
        if (auto* balance = CoinsManager::Instance()) {
            balance->AddCoins(reward * (times - 1));
            PlayerPrefs::Save();
        }
    // The coins fly over a balance already stored: they carry nothing.
    Transform* from = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
    const Vector3 at = from->position();
    if (auto* flight = CoinsTakeUIManager::Instance())
        flight->GetManyCoinsInScreen({at.x, at.y}, 0, 10, 150.0f);
}

void NextLevelPanel::NextLevel() {
    if (leaving_) return;
    leaving_ = true;
    LevelManager::Instance()->StoreWin();  // already, unless the level ended some other way
    SceneManager::LoadScene(0);
}

}  // namespace game
