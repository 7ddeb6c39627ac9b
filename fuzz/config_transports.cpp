// content/config/transports.json and TransportCatalogue::Apply.
#include "fuzz/FuzzConfig.h"
#include "game/config/TransportCatalogue.h"

// Each input overwrites the previous transports.json in the scratch folder before it is loaded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadConfig<game::TransportCatalogue>("transports", data, size);
}
