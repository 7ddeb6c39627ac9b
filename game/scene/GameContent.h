#pragma once
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/config/ArtInstaller.h"
#include "game/config/CoinsConfig.h"
#include "game/config/DataInstaller.h"
#include "game/config/OverridesInstaller.h"
#include "game/materials/MaterialPatterns.h"

namespace game {

// What the game reads from content/ once per run of the app: the configuration and the level
// templates. A broken file is logged and stands aside; the game still gets a playable set.
struct GameContent {
    std::shared_ptr<DataInstaller> data = std::make_shared<DataInstaller>();
    std::shared_ptr<ArtInstaller> art = std::make_shared<ArtInstaller>();
    std::shared_ptr<OverridesInstaller> overrides = std::make_shared<OverridesInstaller>();
    std::shared_ptr<CoinsConfig> coins = std::make_shared<CoinsConfig>();
    MatEditor::MaterialPatterns patterns;
    Prefab startLevel;
    // Indexed by the level counter; element 0 is the start level and is never chosen through it.
    // A level whose file is broken is an empty template: the level manager falls back to the start.
    std::vector<Prefab> levels;

    static std::shared_ptr<const GameContent> Load();
};

}  // namespace game
