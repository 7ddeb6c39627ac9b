#pragma once
#include <memory>

#include "game/flow/LevelManager.h"
#include "game/race/NumberInRace.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameMenusBuilder.h"
#include "game/scene/PlayerBuilder.h"

namespace game {

// What scene 0 is made of, for whoever wires to it or checks it.
struct GameSceneParts {
    LevelManager* levels = nullptr;
    GameMenus menus;
    PlayerParts player;  // all null when no level with a track could be had
    NumberInRace* standings = nullptr;
};

// Builds scene 0: the "GameManager" object with the configuration, the managers, the main
// camera under a gradient sky, the canvas with the menus, and (through the level manager) the
// level chosen by the stored counter.
class GameScene {
public:
    static GameSceneParts Build(const std::shared_ptr<const GameContent>& content);
    // Registers scene 0 with the scene manager, reading the content once.
    static void Register();
};

}  // namespace game
