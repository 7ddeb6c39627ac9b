/*
 * Redraws one improvement's caption from two sources: Awake writes it once, then subscribes Write
 * to both the stored level and the current language, so a change in either refreshes the text.
 */
#include "game/hud/ImprovementLevelText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/flow/PurchasesManager.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/Localize.h"

namespace game {

void ImprovementLevelText::Awake() {
    if (!text) text = Ref<TextLabel>(gameObject()->GetComponent<TextLabel>());
    auto* purchases = PurchasesManager::Instance();
    if (!purchases) return;
    // Set before Write and the subscriptions, because Write dereferences it unchecked; without a
    // PurchasesManager none of them happens.
    improvementLevel = &purchases->Level(isFirst);
    Write();
    improvementLevel->GetObservable().Subscribe({this, &ImprovementLevelText::Write});
    if (auto* languages = LanguageManager::Instance())
        languages->CurrentLanguage.Subscribe({this, &ImprovementLevelText::Write});
}

void ImprovementLevelText::Write() {
    Extensions::SetLocalizedText(text.get(),
                                 "[improvement.level] " + std::to_string(improvementLevel->Value() + 1));
}

}  // namespace game
