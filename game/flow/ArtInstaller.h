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
    std::vector<std::shared_ptr<Font>> LanguageFonts;
    std::vector<std::shared_ptr<Sprite>> PositiveEmoji;
    std::vector<std::shared_ptr<Sprite>> NegativeEmoji;

    // See content/config/art.json: "GradientSky" is a list of {"color": "#rrggbb", "time": t};
    // fonts and emoji are paths under content/.
    void Apply(const nlohmann::json& config, const std::string& file);
};

}  // namespace game
