#pragma once
#include <optional>

#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"

namespace game {

// On each bot: at the finish ("Bag") its race machinery stops, it glides to the next free finish
// point and dances.
class FinishBot : public engine::MonoBehaviour {
public:
    bool isFinished() const { return isFinished_; }
    // Seconds from the race start to the finish contact; none before the bot finished.
    std::optional<float> finishTime() const { return finishTime_; }

    void GoToFinishPoint();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool isFinished_ = false;
    std::optional<float> startedAt_;
    std::optional<float> finishTime_;
};

}  // namespace game
