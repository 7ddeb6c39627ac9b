/*
 * Writes the balance once on waking and subscribes Write to later changes, both only when a
 * CoinsManager exists, since Write uses the manager without a check.
 */
#include "game/hud/MoneyText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/flow/CoinsManager.h"

namespace game {

void MoneyText::Awake() {
    if (!text) text = Ref<TextLabel>(gameObject()->GetComponent<TextLabel>());
    if (auto* coins = CoinsManager::Instance()) {
        Write();
        coins->CoinsCount.GetObservable().Subscribe({this, &MoneyText::Write});
    }
}

void MoneyText::Write() {
    if (text) text->SetText(std::to_string(CoinsManager::Instance()->CoinsCount.Value()));
}

}  // namespace game
