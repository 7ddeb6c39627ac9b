// content/config/overrides.json and OverridesInstaller::Apply.
#include "fuzz/FuzzConfig.h"
#include "game/config/OverridesInstaller.h"

// The name passed here picks the file written and the one read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadConfig<game::OverridesInstaller>("overrides", data, size);
}
