/*
 * Puts the ramming and finish components on a bot's root, where both look for their sibling
 * components.
 */
#include "game/race/BotRaceParts.h"

#include "engine/core/GameObject.h"
#include "game/race/FinishBot.h"
#include "game/race/InteractionController.h"

namespace game {

void AddBotRaceParts(GameObject* botRoot) {
    botRoot->AddComponent<InteractionController>();
    botRoot->AddComponent<FinishBot>();
}

}  // namespace game
