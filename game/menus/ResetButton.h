#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/Game.h"

namespace game {

// Bound to a button: starts the level again from any state.
class ResetButton : public Component {
public:
    void OnClick() { SceneManager::LoadScene(0); }
};

}  // namespace game
