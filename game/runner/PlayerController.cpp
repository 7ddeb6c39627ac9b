#include "game/runner/PlayerController.h"

#include "engine/rx/Observable.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/EventManager.h"

namespace game {

void PlayerController::Awake() {
    EventManager::OnStartGame.Subscribe({this, &PlayerController::StartMove});
}

void PlayerController::Start() {
    // One frame of following places the runner at its start; then it is held there.
    if (Level* level = Level::Instance()) _follower->SetSpline(level->Spline());
    _follower->follow = true;
    Observable::TimerFrame(1).TakeUntilDisable(gameObject()).Subscribe([this] {
        if (!started_) _follower->follow = false;  // a race started this early is not held
    });
}

void PlayerController::StartMove() {
    started_ = true;
    _follower->follow = true;
}

void PlayerController::EndGame(bool isWin) {
    // Untied, so it fires even if the player is switched off meanwhile; a scene load ends it.
    Observable::Timer(kEndDelay).Subscribe([isWin] {
        if (LevelManager* levels = LevelManager::Instance()) levels->EndLevel({0, isWin});
    });
}

void PlayerController::ActivateCrown() {
    if (_crown) _crown->SetActive(true);
}

void PlayerController::DeactivateCrown() {
    if (_crown) _crown->SetActive(false);
}

}  // namespace game
