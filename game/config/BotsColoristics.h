#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "game/foundation/Game.h"

namespace game {

// One bot look: a material per slot of the character, in the character renderer's slot order.
struct BotMaterials {
    std::shared_ptr<Material> Pants, Head, Body, Hands, Boots, Wrists;
    std::vector<std::shared_ptr<Material>> materials;  // filled on first use

    const std::vector<std::shared_ptr<Material>>& GetMaterialsArray();
};

// The bots' colour sets, read from content/config/bots.json:
// {"colorSets": [{"Pants": "#rrggbb", "Head": ..., "Body": ..., "Hands": ..., "Boots": ..., "Wrists": ...},
// ...]}
class BotsColoristics {
public:
    std::vector<BotMaterials> BotsColoristicsMaterials;

    const std::vector<std::shared_ptr<Material>>& operator[](int index);

    // A set with a bad colour is logged with the file and its position and left out.
    static BotsColoristics FromJson(const nlohmann::json& doc, const std::string& file);
};

}  // namespace game
