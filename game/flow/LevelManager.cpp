#include "game/flow/LevelManager.h"

#include "engine/core/Debug.h"

namespace game {

bool LevelManager::Selects(int counter) const {
    if (counter == FIRST_LEVEL) return true;
    return counter > 0 && static_cast<size_t>(counter) < levels().size() &&
           levels()[static_cast<size_t>(counter)];
}

int LevelManager::LevelNumber() {
    const int counter = CurrentLevel.Value();
    // A counter that selects a level is below the number of levels, so adding one stays in range.
    return (Selects(counter) ? counter : FIRST_LEVEL) + 1;
}

void LevelManager::AwakeSingletone() {
    int counter = CurrentLevel.Value();
    const Prefab* chosen = &startLevel;
    if (counter != FIRST_LEVEL) {
        // A counter that selects no template (a damaged or hand-edited store) must not leave the
        // scene without a level: the start level stands in.
        if (Selects(counter)) {
            chosen = &levels()[static_cast<size_t>(counter)];
        } else {
            Debug::LogError("LevelManager: the stored \"CurrentLevel\" " + std::to_string(counter) +
                                " selects no level (there are " + std::to_string(levels().size()) +
                                "); the start level is used and the counter starts again from it",
                            this);
            CurrentLevel.SetValue(FIRST_LEVEL);
        }
    }
    Object::Instantiate(*chosen, nullptr);
}

void LevelManager::EndLevel(EndGameStatus status) {
    if (isAlreadyEnd_) return;
    isAlreadyEnd_ = true;
    EventManager::OnEndGame.Invoke(status);
}

void LevelManager::AdvanceLevel() {
    const int last = static_cast<int>(levels().size()) - 1;
    const int current = CurrentLevel.Value();
    // Compared before adding: a stored counter may be anything, up to the largest int.
    const int next = current >= 0 && current < last ? current + 1 : (last >= 1 ? 1 : FIRST_LEVEL);
    CurrentLevel.SetValue(next);
}

}  // namespace game
