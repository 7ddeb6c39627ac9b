/*
 * Picks and instantiates the level for the stored counter as the manager is set up, and at the end
 * of the run works out the reward and raises the end event. LevelFor does the choosing, and an
 * unreadable level falls back to the start level without changing the counter.
 */
#include "game/flow/LevelManager.h"

#include "engine/core/Debug.h"
#include "game/config/CoinsConfig.h"
#include "game/flow/PurchasesManager.h"

namespace game {

int LevelManager::LevelFor(int counter) const {
    const int last = static_cast<int>(levels().size()) - 1;
    if (counter <= FIRST_LEVEL || last < 1) return FIRST_LEVEL;
    if (counter <= last) return counter;
    // With levels 1 to 3, last is 3: counter 4 gives 1 + 3 % 3 = 1, counter 5 gives 2 and counter
    // 6 gives 3.
    return 1 + (counter - 1) % last;
}

void LevelManager::AwakeSingletone() {
    const int counter = CurrentLevel.Value();
    const std::string stored = "the stored \"CurrentLevel\" " + std::to_string(counter);
    int index = LevelFor(counter);
    if (counter < FIRST_LEVEL)
        Debug::LogError("LevelManager: " + stored + " selects no level; the start level plays", this);
    else if (index != counter)
        Debug::LogWarning("LevelManager: " + stored + " is beyond the " +
                              std::to_string(levels().size() - 1) + " levels there are; level " +
                              std::to_string(index) + " plays in its place",
                          this);
    if (index != FIRST_LEVEL && !levels()[static_cast<size_t>(index)]) {
        Debug::LogError("LevelManager: level " + std::to_string(index) +
                            " could not be read; the start level plays this run and " + stored + " is kept",
                        this);
        index = FIRST_LEVEL;
    }
    playingLevel_ = index;
    Object::Instantiate(index == FIRST_LEVEL ? startLevel : levels()[static_cast<size_t>(index)], nullptr);
}

void LevelManager::EndLevel(EndGameStatus status) {
    if (isAlreadyEnd_) return;
    // Set before the event is raised, so a handler that calls EndLevel again returns at once.
    isAlreadyEnd_ = true;
    status.addedCoins = RunReward(status.win);
    EventManager::OnEndGame.Invoke(status);
}

int LevelManager::RunReward(bool win) const {
    if (!win) return 0;
    auto* purchases = PurchasesManager::Find();
    // Without a purchases manager in the scene the reward is worked out at improvement level 0.
    const int improvement = purchases ? purchases->Improvement1Level.Value() : 0;
    return PurchasesManager::Config().Reward(billsCarried ? billsCarried() : 0,
                                             playerPlace ? playerPlace() : 1, improvement);
}

void LevelManager::AdvanceLevel() {
    const int last = static_cast<int>(levels().size()) - 1;
    int next = LevelFor(CurrentLevel.Value()) + 1;
    if (next > last) next = last >= 1 ? 1 : FIRST_LEVEL;
    CurrentLevel.SetValue(next);
}

}  // namespace game
