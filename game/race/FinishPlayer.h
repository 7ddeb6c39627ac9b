#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"

namespace game {

class FollowObject;
class StackCash;
class VehicleSpawner;

// On the player's root: at the finish ("Bag") the race machinery stops, the player glides to its
// finish point and dances, and 4 s later the level ends as a win.
class FinishPlayer : public engine::MonoBehaviour {
public:
    static constexpr const char* finishTag = "Bag";
    // Seconds from the arrival to PlayerController::EndGame(true).
    static constexpr float kEndDelay = 4.0f;

    Ref<FollowObject> followObject;

    bool isFinished() const { return isFinished_; }

    void GoToFinishPoint();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    Ref<VehicleSpawner> vehicleSpawner_;
    Ref<StackCash> stackCash_;
    bool isFinished_ = false;
};

}  // namespace game
