#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Gradient.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/Game.h"

namespace game {

// The look shared by every level: the sky, the fonts of the languages, the emoji of messages.
class ArtInstaller {
public:
    std::optional<Gradient> GradientSky;
    // Indexed by the language files' font field; a font that cannot be loaded is the default font.
    std::vector<std::shared_ptr<Font>> LanguageFonts;
    std::vector<std::shared_ptr<Sprite>> PositiveEmoji;
    std::vector<std::shared_ptr<Sprite>> NegativeEmoji;

    static constexpr const char* kSystemFontFolder = "/usr/share/fonts/";

    // See content/config/art.json: "GradientSky" is a list of {"color": "#rrggbb", "time": t};
    // emoji are paths under content/, fonts paths under content/ or under /usr/share/fonts/.
    void Apply(const nlohmann::json& config, const std::string& file);
};

}  // namespace game
