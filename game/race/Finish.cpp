/*
 * Keeps the arrival order at the finish and sends each arriving racer to the point for its rank.
 * GoToFinishPoint does not look for repeats, so a racer should call it once. CrossingPlace then
 * answers from the recorded order.
 */
#include "game/race/Finish.h"

#include <string>
#include <utility>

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

void Finish::HideCaption() {
    if (caption) caption->SetActive(false);
}

int Finish::CrossingPlace(const GameObject* racer) const {
    for (size_t i = 0; i < crossed.size(); ++i)
        if (crossed[i].get() == racer) return static_cast<int>(i) + 1;
    return 0;
}

void Finish::GoToFinishPoint(Transform* racer) {
    ActivateConfetti();
    // Recorded before the early returns below, so a racer has a place even when there is no point
    // for it to stand on.
    crossed.emplace_back(racer->gameObject());
    int index = numberOnFinish++;
    if (FinishPoints.empty()) {
        if (!std::exchange(loggedFull_, true))
            Debug::LogError(
                "The finish has no points; " + racer->gameObject()->name + " stays where it arrived", this);
        return;
    }
    if (index >= static_cast<int>(FinishPoints.size())) {
        if (!std::exchange(loggedFull_, true))
            Debug::LogError("The finish has no point for arrival " + std::to_string(index + 1) + " (" +
                                racer->gameObject()->name + "); later arrivals share the last point",
                            this);
        // The counter itself keeps growing: with 5 points the seventh arrival has index 6 and uses
        // point 4.
        index = static_cast<int>(FinishPoints.size()) - 1;
    }
    Transform* point = FinishPoints[static_cast<size_t>(index)].get();
    if (!point) return;
    tween::Move(racer, point->position(), kMoveTime);
    tween::Rotate(racer, point->eulerAngles(), kTurnTime);
}

}  // namespace game
