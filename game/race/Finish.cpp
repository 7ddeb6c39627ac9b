#include "game/race/Finish.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void Finish::ActivateConfetti() {
    if (activeConfetti) return;
    activeConfetti = true;
    for (auto& c : confetti)
        if (c) c->SetActive(true);
}

void Finish::GoToFinishPoint(Transform* racer) {
    ActivateConfetti();
    int index = numberOnFinish++;
    if (index >= static_cast<int>(FinishPoints.size()) || !FinishPoints[static_cast<size_t>(index)]) {
        Debug::LogError("The finish has no point for arrival " + std::to_string(index + 1) + " (" +
                            racer->gameObject()->name + "); it stays where it arrived",
                        this);
        return;
    }
    Transform* point = FinishPoints[static_cast<size_t>(index)].get();
    tween::Move(racer, point->position(), kMoveTime);
    tween::Rotate(racer, point->eulerAngles(), kTurnTime);
}

}  // namespace game
