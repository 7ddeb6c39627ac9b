#include "game/config/RunnerConfig.h"

#include <optional>

#include "game/content/ConfigReader.h"

namespace game {
namespace {
std::optional<RunnerConfig>& Loaded() {
    static std::optional<RunnerConfig> config;
    return config;
}
}  // namespace

const RunnerConfig& RunnerConfig::Shared() {
    if (!Loaded()) Reload();
    return *Loaded();
}

void RunnerConfig::Reload() {
    RunnerConfig c;
    c.transports.Apply(ConfigReader::LoadConfigFile("transports"), ContentPath("config/transports.json"));
    c.settings.Apply(ConfigReader::LoadConfigFile("runner"), ContentPath("config/runner.json"));
    Loaded() = std::move(c);
}

void RunnerConfig::Set(RunnerConfig config) {
    Loaded() = std::move(config);
}

}  // namespace game
