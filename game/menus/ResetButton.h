#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/Game.h"

namespace game {

// Bound to a button (the race's restart icon, the revive card's, the lose card's retry): a new run of
// the level that plays, from any state. A won level's counter has moved on already, so after a win
// this starts the next one.
class ResetButton : public Component {
public:
    void OnClick() { SceneManager::LoadScene(0); }
};

}  // namespace game
