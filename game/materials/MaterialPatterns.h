#pragma once
// content/config/patterns.json:
// {
//   "patterns": ["Default", "Sunset", ...],            pattern names, the first "Default"
//   "gradients": [null, [{"color": "#rrggbb", "time": 0}, ...], ...],  optional sky per pattern;
//                null keeps the configured sky
//   "Level/Road::MeshRenderer": [["#e8d7a5"], ["#f2bf86"], ...]    per label: per pattern, the slots
// }
// A slot is "#rrggbb[aa]" (lit, opaque) or {"color": "#rrggbb[aa]", "lit": true, "transparent": false}.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Gradient.h"
#include "game/materials/MaterialInstallerData.h"

namespace game::MatEditor {

struct MaterialPatterns {
    std::shared_ptr<MaterialInstallerData> store = std::make_shared<MaterialInstallerData>();
    // By pattern index, possibly shorter than the patterns; nothing where the configured sky stays.
    std::vector<std::optional<engine::Gradient>> gradients;

    // Bad entries are logged with the file and the key and left out; the rest is kept. A null
    // document gives the empty store ("Default" only).
    static MaterialPatterns FromJson(const nlohmann::json& doc, const std::string& file);
};

}  // namespace game::MatEditor
