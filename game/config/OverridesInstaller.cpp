/*
 * Fills the progress overrides from a JSON object, field by field; a null config returns early and
 * leaves the current values in place.
 */
#include "game/config/OverridesInstaller.h"

#include "game/content/ConfigReader.h"

namespace game {

void OverridesInstaller::Apply(const nlohmann::json& config, const std::string& file) {
    if (config.is_null()) return;
    ConfigReader r(config, file);
    r.Read("Enable", Enable);
    r.Read("Coins", Coins);
    r.Read("Improvement0Level", Improvement0Level);
    r.Read("Improvement1Level", Improvement1Level);
    r.Read("LanguageCode", LanguageCode);
    r.Finish();
}

}  // namespace game
