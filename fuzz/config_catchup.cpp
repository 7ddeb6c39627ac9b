// content/config/catchup.json and BotTeleport::ApplyConfig.
#include "fuzz/FuzzConfig.h"
#include "game/catchup/BotTeleport.h"

// Goes through ReadConfigWith because the reading method here is ApplyConfig, not Apply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadConfigWith("catchup", data, size,
                                [](const nlohmann::json& config, const std::string& file) {
                                    // Local to the call, so fields set by one input do not reach
                                    // the next.
                                    game::BotTeleport teleport;
                                    teleport.ApplyConfig(config, file);
                                });
}
