#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"

namespace game {

// The finish of a level: where arriving racers line up, in arrival order, and the confetti
// started by the first arrival.
class Finish : public Singleton<Finish> {
public:
    // Seconds an arriving racer takes to reach its point, and to turn to its point's heading.
    static constexpr float kMoveTime = 1.5f;
    static constexpr float kTurnTime = 2.0f;

    std::vector<Ref<Transform>> FinishPoints;
    std::vector<Ref<GameObject>> confetti;
    // The "FINISH" caption's anchor: hidden once the player is over the line, where the caption
    // would cover the racers dancing past it.
    Ref<GameObject> caption;
    // Racers arrived so far; the index of the next finish point.
    int numberOnFinish = 0;
    // The racers over the line, in the order they crossed it: the standings rank them so.
    std::vector<Ref<GameObject>> crossed;
    // 1 for the first over the line, 2 for the next...; 0 for a racer not over it.
    int CrossingPlace(const GameObject* racer) const;
    bool activeConfetti = false;

    // The first call starts every confetti effect; later calls do nothing.
    void ActivateConfetti();
    // Starts the confetti and glides `racer` to the next free finish point. With every point
    // taken the last point is shared (logged once).
    void GoToFinishPoint(Transform* racer);
    void HideCaption();

private:
    bool loggedFull_ = false;
};

}  // namespace game
