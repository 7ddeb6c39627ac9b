// content/config/patterns.json and MaterialPatterns::FromJson.
#include "fuzz/FuzzConfig.h"
#include "game/materials/MaterialPatterns.h"

// Feeds the input to FromJson, which is called on the type without an object.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // ReadConfig would need an Apply member, hence the lambda; the result is dropped.
    return fuzz::ReadConfigWith("patterns", data, size,
                                [](const nlohmann::json& config, const std::string& file) {
                                    (void)game::MatEditor::MaterialPatterns::FromJson(config, file);
                                });
}
