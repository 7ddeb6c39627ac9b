// content/config/art.json and ArtInstaller::Apply.
#include "fuzz/FuzzConfig.h"
#include "game/config/ArtInstaller.h"

// The input is written out as art.json, then a fresh ArtInstaller applies it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadConfig<game::ArtInstaller>("art", data, size);
}
