#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/io/PlayerPrefs.h"
#include "game/config/CoinsConfig.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/PurchasesManager.h"

namespace game {

int LevelManager::LevelFor(int counter) const {
    const int last = static_cast<int>(levels().size()) - 1;
    if (counter <= FIRST_LEVEL || last < 1) return FIRST_LEVEL;
    return 1 + (counter - 1) % last;
}

void LevelManager::AwakeSingletone() {
    const int counter = CurrentLevel.Value();
    int index = LevelFor(counter);
    counterAtStart_ = std::clamp(counter, 0, kMaxCounter);
    if (counter < FIRST_LEVEL)
        Debug::LogError("LevelManager: the stored \"CurrentLevel\" " + std::to_string(counter) +
                            " counts no levels; the start level plays",
                        this);
    if (index != FIRST_LEVEL && !levels()[static_cast<size_t>(index)]) {
        Debug::LogError(
            "LevelManager: level " + std::to_string(index) +
                " could not be read; the start level plays this run and the stored \"CurrentLevel\" " +
                std::to_string(counter) + " is kept",
            this);
        index = FIRST_LEVEL;
    }
    playingLevel_ = index;
    Object::Instantiate(index == FIRST_LEVEL ? startLevel : levels()[static_cast<size_t>(index)], nullptr);
}

void LevelManager::EndLevel(EndGameStatus status) {
    if (isAlreadyEnd_) return;
    isAlreadyEnd_ = true;
    if (status.win) StoreWin();
    status.addedCoins = status.win ? storedReward_ : 0;
    EventManager::OnEndGame.Invoke(status);
}

void LevelManager::StoreWin() {
    if (winStored_) return;
    winStored_ = true;
    storedReward_ = RunReward(true);
    AdvanceLevel();
    if (auto* coins = CoinsManager::InstanceFor("LevelManager::StoreWin")) coins->AddCoins(storedReward_);
    // Closed on the win card or killed during the dance, the game still keeps the win.
    PlayerPrefs::Save();
}

int LevelManager::RunReward(bool win) const {
    if (!win) return 0;
    auto* purchases = PurchasesManager::Find();
    const int improvement = purchases ? purchases->Improvement1Level.Value() : 0;
    return PurchasesManager::Config().Reward(billsCarried ? billsCarried() : 0,
                                             playerPlace ? playerPlace() : 1, improvement);
}

void LevelManager::AdvanceLevel() {
    CurrentLevel.SetValue(std::clamp(CurrentLevel.Value(), 0, kMaxCounter - 1) + 1);
}

}  // namespace game
