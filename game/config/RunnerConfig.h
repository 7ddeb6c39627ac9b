#pragma once
#include "game/config/RunnerSettings.h"
#include "game/config/TransportCatalogue.h"

namespace game {

// What the runner reads from content/config: the transports and the player's tuning. Read once
// on first use (the level checks need it before any scene exists) and again by Reload.
struct RunnerConfig {
    TransportCatalogue transports;
    RunnerSettings settings;

    static const RunnerConfig& Shared();
    // Reads content/config/transports.json and runner.json afresh.
    static void Reload();
    // For tests: replaces what Shared returns.
    static void Set(RunnerConfig config);
};

}  // namespace game
