/*
 * Turns the art section of the configuration into loaded fonts, sprites and a sky gradient. Apply
 * first reads the path lists, then replaces the three asset lists, and parses the sky last, so a
 * bad sky does not hold back the fonts and emoji.
 */
#include "game/flow/ArtInstaller.h"

#include "engine/core/Debug.h"
#include "game/content/ConfigReader.h"
#include "game/content/GradientReader.h"

namespace game {
namespace {

// Leaves out what fails to load, so the result can be shorter than the list of paths and positions
// in the two need not match.
std::vector<std::shared_ptr<Sprite>> LoadSprites(const std::vector<std::string>& paths,
                                                 const std::string& file) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (auto& p : paths) {
        if (auto sprite = Sprite::Load(ContentPath(p)))
            out.push_back(std::move(sprite));
        else
            Debug::LogError(file + ": \"" + p + "\" cannot be loaded; it is left out");
    }
    return out;
}

// Languages name their font by its place in the list, so a font that cannot be loaded keeps its
// place, held by the default font.
std::vector<std::shared_ptr<Font>> LoadFonts(const std::vector<std::string>& paths, const std::string& file) {
    std::vector<std::shared_ptr<Font>> out;
    for (auto& p : paths) {
        auto font = Font::Load(ContentPath(p));
        if (!font) {
            Debug::LogError(file + ": font \"" + p +
                            "\" cannot be loaded; the default font is used in its place");
            // With three fonts of which the second fails, the third still has index 2.
            font = Font::Default();
        }
        out.push_back(std::move(font));
    }
    return out;
}

}  // namespace

void ArtInstaller::Apply(const nlohmann::json& config, const std::string& file) {
    // A null configuration changes nothing, not even the lists.
    if (config.is_null()) return;
    ConfigReader r(config, file);
    std::vector<std::string> fonts, positive, negative;
    r.Read("LanguageFonts", fonts);
    r.Read("PositiveEmoji", positive);
    r.Read("NegativeEmoji", negative);
    r.Skip("GradientSky");
    r.Finish();
    LanguageFonts = LoadFonts(fonts, file);
    PositiveEmoji = LoadSprites(positive, file);
    NegativeEmoji = LoadSprites(negative, file);

    auto sky = config.find("GradientSky");
    // A configuration without a sky keeps the present gradient, and no error is logged.
    if (sky == config.end()) return;
    auto gradient = ParseGradient(*sky);
    if (!gradient) {
        Debug::LogError(file +
                        ": \"GradientSky\" should be a list of {\"color\": \"#rrggbb\", \"time\": 0..1}; the "
                        "default sky is kept");
        return;
    }
    GradientSky = gradient;
}

}  // namespace game
