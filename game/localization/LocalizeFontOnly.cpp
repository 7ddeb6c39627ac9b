/*
 * Applies the current language's font on waking, then again on each notification from
 * CurrentLanguage, until the object is destroyed.
 */
#include "game/localization/LocalizeFontOnly.h"

#include "engine/core/GameObject.h"
#include "game/localization/LanguageManager.h"

namespace game {

void LocalizeFontOnly::Awake() {
    text = Ref<TextLabel>(gameObject()->GetComponent<TextLabel>());
    // Without a label there is nothing to keep up to date, so no subscription is made.
    if (!text) return;
    UpdateFont();
    if (auto* manager = LanguageManager::Instance())
        manager->CurrentLanguage.Subscribe({this, &LocalizeFontOnly::UpdateFont});
}

void LocalizeFontOnly::UpdateFont() {
    if (!text || !LanguageManager::InstanceIsNotNull()) return;
    if (auto font = LanguageManager::Instance()->CurrentFont(); font && text->font() != font)
        text->SetFont(std::move(font));
}

void LocalizeFontOnly::OnDestroy() {
    // The manager may be gone first, and its list of observers with it.
    if (LanguageManager::InstanceIsNotNull())
        LanguageManager::Instance()->CurrentLanguage.UnSubscribe({this, &LocalizeFontOnly::UpdateFont});
}

}  // namespace game
