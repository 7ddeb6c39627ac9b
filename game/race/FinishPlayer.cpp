/*
 * Runs the player's finish sequence once, when its trigger meets the finish tag. The steps go from
 * storing the win, through switching off collisions, vehicle and cash stack, to the glide and
 * dance. A delayed call then ends the game. Start must have looked up the sibling components, or
 * the steps that use them are skipped.
 */
#include "game/race/FinishPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/rx/Observable.h"
#include "game/cash/StackCash.h"
#include "game/flow/LevelManager.h"
#include "game/race/Finish.h"
#include "game/runner/CameraController.h"
#include "game/runner/FollowObject.h"
#include "game/runner/PlayerController.h"
#include "game/runner/VehicleSpawner.h"
#include "game/sound/GameSounds.h"

namespace game {

void FinishPlayer::Start() {
    followObject = Ref<FollowObject>(gameObject()->GetComponent<FollowObject>());
    vehicleSpawner_ = Ref<VehicleSpawner>(gameObject()->GetComponent<VehicleSpawner>());
    stackCash_ = Ref<StackCash>(gameObject()->GetComponent<StackCash>());
}

void FinishPlayer::GoToFinishPoint() {
    if (Finish* finish = Finish::Instance()) {
        finish->HideCaption();
        finish->GoToFinishPoint(transform());
    }
}

void FinishPlayer::OnTriggerEnter(engine::Collider& other) {
    // The flag makes a second contact harmless: no double arrival at Finish, no second timer.
    if (isFinished_ || !other.CompareTag(finishTag)) return;
    if (auto* camera = CameraController::Instance()) camera->FreezeX(true);
    isFinished_ = true;
    if (LevelManager* levels = LevelManager::Instance()) levels->StoreWin();
    GameSounds::Play(Sound::Finish);
    // No more cash, gates or rivals.
    if (auto* body = gameObject()->GetComponent<engine::CapsuleCollider>()) body->SetEnabled(false);
    if (vehicleSpawner_) vehicleSpawner_->DisableCurrentTransport();
    if (stackCash_) stackCash_->DisableStackCash();
    GoToFinishPoint();
    if (followObject) followObject->Dancing();
    // The player controller is looked up when the timer fires, so nothing captured can go stale in
    // those 4 seconds.
    engine::Observable::Timer(kEndDelay).TakeUntilDisable(gameObject()).Subscribe([] {
        if (auto* player = PlayerController::Instance()) player->EndGame(true);
    });
}

}  // namespace game
