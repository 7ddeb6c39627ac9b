// content/config/bots.json and BotsConfig::Apply.
#include "fuzz/FuzzConfig.h"
#include "game/config/BotsConfig.h"

// Each input gets its own BotsConfig; a null config reaches Apply too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadConfig<game::BotsConfig>("bots", data, size);
}
