/*
 * Keeps one process-wide bots configuration that Shared loads on demand, Reload reads again and
 * Set replaces. Apply takes the colour sets first, then checks the racing numbers on a copy before
 * they reach the live fields.
 */
#include "game/config/BotsConfig.h"

#include <optional>

#include "engine/core/Debug.h"
#include "game/content/ConfigReader.h"

namespace game {
namespace {
std::optional<BotsConfig>& Loaded() {
    static std::optional<BotsConfig> config;
    return config;
}
}  // namespace

void BotsConfig::Apply(const nlohmann::json& doc, const std::string& file) {
    if (doc.is_null()) return;
    // Runs before the racing checks, so the colours are taken even when "racing" is absent or
    // refused.
    colours = BotsColoristics::FromJson(doc, file);
    auto racing = doc.is_object() ? doc.find("racing") : doc.end();
    if (!doc.is_object() || racing == doc.end()) return;
    if (!racing->is_object()) {
        Debug::LogError(file + ": \"racing\" should be an object; the bots keep their default pace");
        return;
    }
    BotsConfig read = *this;
    ConfigReader r(*racing, file);
    r.Read("speedScaleMin", read.speedScaleMin);
    r.Read("speedScaleMax", read.speedScaleMax);
    r.Read("movingSideSpeed", read.movingSideSpeed);
    r.Finish();
    // The two ends are judged as a pair after both reads: a minimum of 1.2 beside the default
    // maximum 1.0 puts both back to 0.9 and 1.0. The test is negated so that NaN fails as well.
    if (!(read.speedScaleMin > 0.0f && read.speedScaleMin <= read.speedScaleMax)) {
        Debug::LogError(file +
                        ": \"racing\" needs 0 < speedScaleMin <= speedScaleMax; the defaults are kept");
        read.speedScaleMin = speedScaleMin;
        read.speedScaleMax = speedScaleMax;
    }
    if (!(read.movingSideSpeed > 0.0f)) {
        Debug::LogError(file + ": \"movingSideSpeed\" is out of range; the default is kept");
        read.movingSideSpeed = movingSideSpeed;
    }
    speedScaleMin = read.speedScaleMin;
    speedScaleMax = read.speedScaleMax;
    movingSideSpeed = read.movingSideSpeed;
}

const BotsConfig& BotsConfig::Shared() {
    if (!Loaded()) Reload();
    return *Loaded();
}

void BotsConfig::Reload() {
    BotsConfig c;
    c.Apply(ConfigReader::LoadConfigFile("bots"), ContentPath("config/bots.json"));
    Loaded() = std::move(c);
}

void BotsConfig::Set(BotsConfig config) {
    Loaded() = std::move(config);
}

}  // namespace game
