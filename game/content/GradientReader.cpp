#include "game/content/GradientReader.h"

#include "game/content/HexColor.h"

namespace game {

std::optional<engine::Gradient> ParseGradient(const nlohmann::json& keys) {
    if (!keys.is_array() || keys.empty()) return std::nullopt;
    std::vector<engine::Gradient::Key> out;
    for (auto& k : keys) {
        auto color = k.is_object() && k.contains("color") && k["color"].is_string()
                         ? ParseHexColor(k["color"].get<std::string>())
                         : std::nullopt;
        if (!color || !k.contains("time") || !k["time"].is_number()) return std::nullopt;
        out.push_back({*color, k["time"].get<float>()});
    }
    engine::Gradient g;
    g.SetKeys(std::move(out));
    return g;
}

}  // namespace game
