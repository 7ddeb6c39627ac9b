#include "game/config/ArtInstaller.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "game/content/ConfigReader.h"
#include "game/content/GradientReader.h"

namespace game {
namespace {

template <class Asset>
std::vector<std::shared_ptr<Asset>> LoadAll(const std::vector<std::string>& paths, const std::string& file) {
    std::vector<std::shared_ptr<Asset>> out;
    for (auto& p : paths) {
        if (auto asset = Asset::Load(ContentPath(p)))
            out.push_back(std::move(asset));
        else
            Debug::LogError(file + ": \"" + p + "\" cannot be loaded; it is left out");
    }
    return out;
}

// Fonts come from the content or from the system's font folder, where packages install them; a
// path anywhere else, or one that climbs out with "..", is refused.
bool AllowedFontPath(const std::string& path) {
    std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    for (const auto& part : p)
        if (part == "..") return false;
    if (p.is_relative()) return true;
    const std::string text = p.string();
    return text.rfind(ArtInstaller::kSystemFontFolder, 0) == 0;
}

// A font that cannot be had keeps its slot with the default font, so the indexes of the language
// files still name the fonts they were written for.
std::vector<std::shared_ptr<Font>> LoadFonts(const std::vector<std::string>& paths, const std::string& file) {
    std::vector<std::shared_ptr<Font>> out;
    for (auto& p : paths) {
        std::shared_ptr<Font> font;
        if (!AllowedFontPath(p))
            Debug::LogError(file + ": the font \"" + p + "\" is neither under content/ nor under " +
                            ArtInstaller::kSystemFontFolder + "; the default font stands in");
        else if (!(font = Font::Load(ContentPath(p))))
            Debug::LogError(file + ": the font \"" + p +
                            "\" cannot be loaded; the default "
                            "font stands in");
        out.push_back(font ? font : Font::Default());
    }
    return out;
}

}  // namespace

void ArtInstaller::Apply(const nlohmann::json& config, const std::string& file) {
    if (config.is_null()) return;
    ConfigReader r(config, file);
    std::vector<std::string> fonts, positive, negative;
    r.Read("LanguageFonts", fonts);
    r.Read("PositiveEmoji", positive);
    r.Read("NegativeEmoji", negative);
    r.Skip("GradientSky");
    r.Finish();
    LanguageFonts = LoadFonts(fonts, file);
    PositiveEmoji = LoadAll<Sprite>(positive, file);
    NegativeEmoji = LoadAll<Sprite>(negative, file);

    auto sky = config.find("GradientSky");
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
