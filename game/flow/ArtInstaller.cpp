#include "game/flow/ArtInstaller.h"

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
    LanguageFonts = LoadAll<Font>(fonts, file);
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
