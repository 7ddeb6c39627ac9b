#pragma once
#include "engine/core/GameObject.h"
#include "game/config/DataInstaller.h"
#include "game/foundation/Game.h"

namespace game {

// What the race with bots needs outside the level: the nickname pool on the game manager and the
// rivals' edge arrows over the gameplay menu.
class RaceHudBuilder {
public:
    static void Build(GameObject* managerObject, Transform* gameplayMenu,
                      std::shared_ptr<DataInstaller> data);
};

}  // namespace game
