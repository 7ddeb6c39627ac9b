// content/config/data.json and DataInstaller::Apply.
#include "fuzz/FuzzConfig.h"
#include "game/config/DataInstaller.h"

// ReadConfig checks that the parsed file is null or an object before Apply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadConfig<game::DataInstaller>("data", data, size);
}
