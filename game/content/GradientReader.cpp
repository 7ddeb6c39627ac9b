/*
 * Turns a JSON array into gradient keys, all or nothing: one entry with a missing or unreadable
 * color or time discards the whole gradient.
 */
#include "game/content/GradientReader.h"

#include "engine/io/JsonDocument.h"
#include "game/content/HexColor.h"

namespace game {

std::optional<engine::Gradient> ParseGradient(const nlohmann::json& keys) {
    if (!keys.is_array() || keys.empty()) return std::nullopt;
    std::vector<engine::Gradient::Key> out;
    for (auto& k : keys) {
        // The contains test must come first, because operator[] on a const object is undefined for
        // an absent key.
        auto color = k.is_object() && k.contains("color") && k["color"].is_string()
                         ? ParseHexColor(k["color"].get<std::string>())
                         : std::nullopt;
        auto time = k.is_object() && k.contains("time") ? engine::JsonFloat(k["time"]) : std::nullopt;
        if (!color || !time) return std::nullopt;
        out.push_back({*color, *time});
    }
    engine::Gradient g;
    g.SetKeys(std::move(out));
    return g;
}

}  // namespace game
