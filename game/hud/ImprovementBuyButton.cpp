/*
 * Keeps a button in step with the balance, price and level, and trades coins for one level on a
 * click. Start binds the level and price that isFirst selects and subscribes UpdateButton to all
 * three values, so a purchase refreshes the button through their notifications.
 */
#include "game/hud/ImprovementBuyButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/PurchasesManager.h"

namespace game {

void ImprovementBuyButton::Start() {
    auto* purchases = PurchasesManager::Instance();
    if (!purchases) return;
    improvementLevel = &purchases->Level(isFirst);
    improvementPrice = &purchases->Price(isFirst);
    button = Ref<Button>(gameObject()->GetComponent<Button>());
    image = Ref<Image>(gameObject()->GetComponent<Image>());
    // Saved before the first UpdateButton, which may replace it with notActiveSprite.
    if (image) normalSprite = image->sprite;
    // Called by hand because subscribing alone triggers no refresh.
    UpdateButton();
    CoinsManager::Instance()->CoinsCount.GetObservable().Subscribe(
        {this, &ImprovementBuyButton::UpdateButton});
    improvementPrice->Subscribe({this, &ImprovementBuyButton::UpdateButton});
    improvementLevel->GetObservable().Subscribe({this, &ImprovementBuyButton::UpdateButton});
}

void ImprovementBuyButton::UpdateButton() {
    if (!improvementPrice) return;
    const bool affordable = CoinsManager::Instance()->CoinsCount.Value() >= improvementPrice->Value();
    if (button) button->SetInteractable(affordable);
    if (image) image->sprite = affordable ? normalSprite : notActiveSprite;
}

bool ImprovementBuyButton::BuyClick() {
    if (!improvementLevel || !improvementPrice) return false;
    auto& balance = CoinsManager::Instance()->CoinsCount;
    // A copy taken before the level rises, so an observer that reprices on the new level does not
    // change what is paid.
    const int price = improvementPrice->Value();
    // An exact match buys: balance 50 at price 50 leaves 0.
    if (balance.Value() < price) {
        Debug::Log("Improvement " + std::string(isFirst ? "0" : "1") + ": the price " +
                       std::to_string(price) + " is above the balance " + std::to_string(balance.Value()) +
                       "; nothing is bought",
                   this);
        return false;
    }
    improvementLevel->SetValue(improvementLevel->Value() + 1);
    // The level's observers ran with the old balance; this assignment refreshes the button with
    // the final one.
    balance.SetValue(balance.Value() - price);
    return true;
}

}  // namespace game
