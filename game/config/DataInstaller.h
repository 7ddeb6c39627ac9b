#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// Game-wide settings: bot behaviour, debug mode and which inputs the scene uses.
class DataInstaller {
public:
    DataInstaller();

    float botTakeChance = 0.0f;
    bool DebugMode = false;
    bool EnableAds = false;
    bool TapControl = false;
    bool JoystickControl = false;
    bool ShowJoystick = false;
    bool SwipeControl = false;
    std::vector<std::string> Nicknames;
    // The most bills one racer's pile holds, and the height of one bill in it.
    int pileCap = 999;
    float pileOffset = 0.06f;

    float BotTakeChance() const { return botTakeChance; }

    // Overrides the defaults with the fields of a config object (see content/config/data.json).
    void Apply(const nlohmann::json& config, const std::string& file);
    static const std::vector<std::string>& DefaultNicknames();
};

}  // namespace game
