/*
 * Remembers the label's first text as a template and rebuilds the label from it on waking and on
 * each language notification, until the object is destroyed.
 */
#include "game/localization/LocalizeText.h"

#include "engine/core/GameObject.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/Localize.h"

namespace game {

void LocalizeText::Awake() {
    text = Ref<TextLabel>(gameObject()->GetComponent<TextLabel>());
    if (!text) return;
    // Must be saved before UpdateText overwrites the label, or a later language change would find
    // translated text instead of the keys.
    originalText = text->text();
    UpdateText();
    if (auto* manager = LanguageManager::Instance())
        manager->CurrentLanguage.Subscribe({this, &LocalizeText::UpdateText});
}

void LocalizeText::UpdateText() {
    Extensions::SetLocalizedText(text.get(), originalText);
}

void LocalizeText::OnDestroy() {
    if (LanguageManager::InstanceIsNotNull())
        LanguageManager::Instance()->CurrentLanguage.UnSubscribe({this, &LocalizeText::UpdateText});
}

}  // namespace game
