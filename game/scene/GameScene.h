#pragma once
#include <memory>

#include "game/scene/GameContent.h"

namespace game {

// Builds scene 0: the "GameManager" object with the configuration, the managers, the main
// camera under a gradient sky, the canvas with the menus, and (through the level manager) the
// level chosen by the stored counter.
class GameScene {
public:
    static void Build(const std::shared_ptr<const GameContent>& content);
    // Registers scene 0 with the scene manager, reading the content once.
    static void Register();
};

}  // namespace game
