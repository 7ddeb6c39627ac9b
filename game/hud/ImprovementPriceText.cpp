/*
 * Shows an observable price as a plain number: Awake writes the value it finds, then subscribes
 * Write for the changes that follow.
 */
#include "game/hud/ImprovementPriceText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/flow/PurchasesManager.h"

namespace game {

void ImprovementPriceText::Awake() {
    if (!text) text = Ref<TextLabel>(gameObject()->GetComponent<TextLabel>());
    auto* purchases = PurchasesManager::Instance();
    // Leaving here keeps Write from running with a null price.
    if (!purchases) return;
    improvementPrice = &purchases->Price(isFirst);
    Write();
    improvementPrice->Subscribe({this, &ImprovementPriceText::Write});
}

void ImprovementPriceText::Write() {
    if (text) text->SetText(std::to_string(improvementPrice->Value()));
}

}  // namespace game
