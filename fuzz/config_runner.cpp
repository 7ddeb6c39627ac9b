// content/config/runner.json and RunnerSettings::Apply.
#include "fuzz/FuzzConfig.h"
#include "game/config/RunnerSettings.h"

// RunnerSettings is default-constructed for each input, so Apply starts from its defaults.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadConfig<game::RunnerSettings>("runner", data, size);
}
