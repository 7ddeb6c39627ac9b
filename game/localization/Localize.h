#pragma once
// The localizing operations of Extensions (the other helpers are in game/foundation/Extensions.h).
#include <string>
#include <string_view>

#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game::Extensions {

// The text with every "[key]" replaced by the current language's text (LanguageManager::Localize);
// the text itself when the scene has no language manager.
std::string Localize(std::string_view original);
// Sets the label's text to Localize(text) and its font to the current language's font.
void SetLocalizedText(TextLabel* tmp, std::string_view text);

}  // namespace game::Extensions
