#include "game/flow/LevelManager.h"

#include "engine/core/Debug.h"

namespace game {

void LevelManager::AwakeSingletone() {
    int counter = CurrentLevel.Value();
    const Prefab* chosen = &startLevel;
    if (counter != FIRST_LEVEL) {
        // A counter that selects no template (a damaged or hand-edited store) must not leave the
        // scene without a level: the start level stands in.
        if (counter > 0 && counter < static_cast<int>(levels().size()) &&
            levels()[static_cast<size_t>(counter)]) {
            chosen = &levels()[static_cast<size_t>(counter)];
        } else {
            Debug::LogError("LevelManager: the stored \"CurrentLevel\" " + std::to_string(counter) +
                                " selects no level (there are " + std::to_string(levels().size()) +
                                "); the start level is used and the counter starts again from it",
                            this);
            CurrentLevel.SetValue(FIRST_LEVEL);
        }
    }
    playingLevel_ = chosen == &startLevel ? FIRST_LEVEL : counter;
    Object::Instantiate(*chosen, nullptr);
}

void LevelManager::EndLevel(EndGameStatus status) {
    if (isAlreadyEnd_) return;
    isAlreadyEnd_ = true;
    EventManager::OnEndGame.Invoke(status);
}

void LevelManager::AdvanceLevel() {
    int last = static_cast<int>(levels().size()) - 1;
    int next = CurrentLevel.Value() + 1;
    if (next > last || next < 1) next = last >= 1 ? 1 : FIRST_LEVEL;
    CurrentLevel.SetValue(next);
}

}  // namespace game
