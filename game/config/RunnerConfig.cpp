/*
 * Keeps one process-wide runner configuration, loaded by the first Shared call unless Set has
 * already supplied one.
 */
#include "game/config/RunnerConfig.h"

#include <optional>

#include "game/content/ConfigReader.h"

namespace game {
namespace {
std::optional<RunnerConfig>& LoadedRunnerConfig() {
    static std::optional<RunnerConfig> config;
    return config;
}
}  // namespace

const RunnerConfig& RunnerConfig::Shared() {
    if (!LoadedRunnerConfig()) Reload();
    return *LoadedRunnerConfig();
}

void RunnerConfig::Reload() {
    // Starts from the built-in defaults and not from the loaded values, so a key removed from a
    // file goes back to its default.
    RunnerConfig c;
    c.transports.Apply(ConfigReader::LoadConfigFile("transports"), ContentPath("config/transports.json"));
    c.settings.Apply(ConfigReader::LoadConfigFile("runner"), ContentPath("config/runner.json"));
    LoadedRunnerConfig() = std::move(c);
}

void RunnerConfig::Set(RunnerConfig config) {
    LoadedRunnerConfig() = std::move(config);
}

}  // namespace game
