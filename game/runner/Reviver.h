#pragma once
#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"

namespace game {

class ReviveMenu;
class VehicleSpawner;

// One revive per run: the first drowning opens the revive menu instead of the loss, and the race
// holds still (the game's time stands) while the countdown runs. "Revive" puts the player back on
// foot on the track, where it left it for the ride it drowned from; "no thanks" or the countdown's
// end loses the level. A later drowning loses it.
class Reviver : public Singleton<Reviver> {
public:
    Ref<ReviveMenu> menu;
    Ref<VehicleSpawner> vehicleSpawner;

    bool revived() const { return revived_; }
    bool showing() const { return showing_; }

    // The drowning has played out.
    void OnDrowned();
    // The menu's buttons.
    void ReviveClick();
    void NoThanksClick();

    void Start() override;
    void OnDestroy() override;

private:
    // Closes the menu and lets the race's time run again.
    void Hide();
    void Lose();

    bool offered_ = false;
    bool revived_ = false;
    bool showing_ = false;
    float pausedTimeScale_ = 1.0f;
};

}  // namespace game
