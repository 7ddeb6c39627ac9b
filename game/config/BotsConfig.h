#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/config/BotsColoristics.h"
#include "game/foundation/Game.h"

namespace game {

// What content/config/bots.json says about the bots: their colour sets and how they race.
struct BotsConfig {
    BotsColoristics colours;
    // Each bot rides every transport at its catalogue speed times a factor drawn from this range,
    // so the field spreads out instead of moving as one block.
    float speedScaleMin = 0.9f;
    float speedScaleMax = 1.0f;
    float movingSideSpeed = 3.0f;  // sideways wandering, world units per second

    void Apply(const nlohmann::json& doc, const std::string& file);

    // Read on first use (level checks need it before any scene exists) and again by Reload.
    static const BotsConfig& Shared();
    static void Reload();
    // For tests: replaces what Shared returns.
    static void Set(BotsConfig config);
};

}  // namespace game
