#include "game/hud/WinCardWords.h"

#include "engine/core/GameObject.h"
#include "game/flow/LevelManager.h"
#include "game/localization/LocalizeText.h"

namespace game {

namespace {

// Every layer of the label (its shadow too) reads the key, now and after a change of language; a
// layer whose localizer wakes after this takes the key from the label.
void Say(Transform* label, const char* key) {
    if (!label) return;
    for (auto* layer : label->gameObject()->GetComponentsInChildren<TextLabel>(true)) layer->SetText(key);
    for (auto* localized : label->gameObject()->GetComponentsInChildren<LocalizeText>(true)) {
        localized->originalText = key;
        localized->UpdateText();
    }
}

}  // namespace

void WinCardWords::OnEnable() {
    const LevelManager* levels = LevelManager::Instance();
    const int place = levels && levels->playerPlace ? levels->playerPlace() : 1;
    const bool podium = place <= kPodium;
    Say(title.get(), podium ? "[winMenu.title]" : "[winMenu.titleBack]");
    Say(praise.get(), podium ? "[winMenu.praise]" : "[winMenu.encourage]");
}

}  // namespace game
