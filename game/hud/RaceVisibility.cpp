/*
 * Subscribes to the race's start and end only where a value was given, then sets the object's
 * active state from that stored value when the event comes.
 */
#include "game/hud/RaceVisibility.h"

#include "engine/core/GameObject.h"

namespace game {

void RaceVisibility::Follow(std::optional<bool> atStart, std::optional<bool> atEnd) {
    if (atStart) {
        atStart_ = *atStart;
        EventManager::OnStartGame.Subscribe({this, &RaceVisibility::OnStart});
    }
    if (atEnd) {
        atEnd_ = *atEnd;
        EventManager::OnEndGame.Subscribe({this, &RaceVisibility::OnEnd});
    }
}

void RaceVisibility::OnStart() {
    gameObject()->SetActive(atStart_);
}

void RaceVisibility::OnEnd(EndGameStatus) {
    gameObject()->SetActive(atEnd_);
}

}  // namespace game
