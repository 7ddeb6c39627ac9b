/*
 * Fills a label with the level counter plus one, rewriting it through a language subscription that
 * lasts from waking to destruction.
 */
#include "game/hud/LevelText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/flow/LevelManager.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/Localize.h"

namespace game {

void LevelText::Awake() {
    text = Ref<TextLabel>(gameObject()->GetComponent<TextLabel>());
    Write();
    if (auto* languages = LanguageManager::Instance())
        languages->CurrentLanguage.Subscribe({this, &LevelText::Write});
}

void LevelText::Write() {
    auto* levels = LevelManager::Instance();
    // With no LevelManager the count falls back to 0, so the caption reads level 1; 4 won gives 5.
    const int won = levels ? levels->LevelCounter() : 0;
    Extensions::SetLocalizedText(text.get(), "[startGameMenu.level] " + std::to_string(won + 1));
}

void LevelText::OnDestroy() {
    // Unlike Instance(), this test never searches the scene, so teardown neither logs a missing
    // manager nor sets one up.
    if (LanguageManager::InstanceIsNotNull())
        LanguageManager::Instance()->CurrentLanguage.UnSubscribe({this, &LevelText::Write});
}

}  // namespace game
