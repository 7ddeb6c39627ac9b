/*
 * Offers the player one way back after drowning, with the game's time stopped meanwhile. showing_
 * is the state everything turns on: OnDrowned sets it, and Hide clears it before either outcome is
 * carried out.
 */
#include "game/runner/Reviver.h"

#include "engine/core/Time.h"
#include "game/flow/LevelManager.h"
#include "game/menus/GUIManager.h"
#include "game/menus/ReviveMenu.h"
#include "game/runner/VehicleSpawner.h"

namespace game {

void Reviver::Start() {
    if (!vehicleSpawner) vehicleSpawner = gameObject()->GetComponent<VehicleSpawner>();
    if (menu && menu->reviveTimer)
        menu->reviveTimer->OnTimerEnded = [self = Ref<Reviver>(this)] {
            if (self && self->showing_) self->NoThanksClick();
        };
}

void Reviver::OnDrowned() {
    if (offered_ || !menu) return Lose();
    offered_ = true;
    showing_ = true;
    // Saved before time is stopped, so Hide and OnDestroy restore the earlier scale.
    pausedTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
    Menus::GUIManager::Open(menu.get());
}

void Reviver::ReviveClick() {
    // A button and the countdown can both answer; the first clears showing_, and the later one
    // does nothing.
    if (!showing_) return;
    Hide();
    revived_ = true;
    if (vehicleSpawner) vehicleSpawner->Revive();
}

void Reviver::NoThanksClick() {
    if (!showing_) return;
    Hide();
    Lose();
}

void Reviver::Hide() {
    showing_ = false;
    Time::SetTimeScale(pausedTimeScale_);
    Menus::GUIManager::Close(menu.get());
}

void Reviver::Lose() {
    if (LevelManager* levels = LevelManager::Instance()) levels->EndLevel({0, false});
}

void Reviver::OnDestroy() {
    // A scene left while the menu shows must not leave the next one standing still.
    if (showing_) Time::SetTimeScale(pausedTimeScale_);
}

}  // namespace game
