#include "game/config/OverridesInstaller.h"

#include "game/config/ProgressBounds.h"
#include "game/content/ConfigReader.h"

namespace game {

void OverridesInstaller::Apply(const nlohmann::json& config, const std::string& file) {
    if (config.is_null()) return;
    ConfigReader r(config, file);
    r.Read("Enable", Enable);
    r.Read("Coins", Coins, -1, ProgressBounds::kMaxCoins);
    r.Read("Improvement0Level", Improvement0Level, -1, ProgressBounds::kMaxImprovementLevel);
    r.Read("Improvement1Level", Improvement1Level, -1, ProgressBounds::kMaxImprovementLevel);
    r.Read("LanguageCode", LanguageCode);
    r.Finish();
}

}  // namespace game
