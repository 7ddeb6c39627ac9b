/*
 * Routes label and string localization to the language manager, and still gives usable text
 * without one.
 */
#include "game/localization/Localize.h"

#include "game/localization/LanguageManager.h"

namespace game::Extensions {

std::string Localize(std::string_view original) {
    auto* manager = LanguageManager::Instance();
    return manager ? manager->Localize(original) : std::string(original);
}

void SetLocalizedText(TextLabel* tmp, std::string_view text) {
    if (!tmp) return;
    tmp->SetText(Localize(text));
    auto* manager = LanguageManager::Instance();
    auto font = manager ? manager->CurrentFont() : nullptr;
    // The label keeps its font when there is no current one, and an unchanged font is not set
    // again.
    if (font && tmp->font() != font) tmp->SetFont(std::move(font));
}

}  // namespace game::Extensions
