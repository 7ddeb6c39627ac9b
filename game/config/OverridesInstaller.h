#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// Values that replace stored progress at every scene load (for testing a build); -1 leaves the
// stored value alone. `Enable` gates the coin and improvement overrides, not the language.
class OverridesInstaller {
public:
    bool Enable = true;
    int Coins = -1;
    int Improvement0Level = -1;
    int Improvement1Level = -1;
    std::string LanguageCode = "system";

    void Apply(const nlohmann::json& config, const std::string& file);
};

}  // namespace game
