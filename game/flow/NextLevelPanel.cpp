/*
 * Moves the stored counter on before loading the scene, which picks its level from that counter.
 */
#include "game/flow/NextLevelPanel.h"

#include "engine/core/SceneManager.h"
#include "game/flow/LevelManager.h"

namespace game {

void NextLevelPanel::NextLevel() {
    LevelManager::Instance()->AdvanceLevel();
    SceneManager::LoadScene(0);
}

}  // namespace game
