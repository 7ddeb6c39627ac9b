#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "game/foundation/Game.h"

namespace game {

class SplineSidesMoving;

// At every holder of cash bundles a bot draws whether it steers into the cash or around it
// (the configuration's botTakeChance is the chance of taking it).
class AvoidCashOnChance : public engine::MonoBehaviour {
public:
    std::string bunchHolderTag = "BunchHolder";
    Ref<SplineSidesMoving> splineSidesMoving;
    Subscription waitingStopAvoid;
    bool isAvoiding = false;
    bool isStart = false;

    // Avoiding ends 2 s after the last decision to avoid.
    void AvoidTimer();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnStartGame() { isStart = true; }
};

}  // namespace game
