// content/config/coins.json and CoinsConfig::Apply.
#include "fuzz/FuzzConfig.h"
#include "game/config/CoinsConfig.h"

// Returns 0 once Apply returns; a failed Require aborts the run instead.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadConfig<game::CoinsConfig>("coins", data, size);
}
