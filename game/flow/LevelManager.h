#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/PrefsValue.h"
#include "game/foundation/Singleton.h"

namespace game {

// Instantiates the level template chosen by the stored level counter and ends the level, once.
// The counter counts the levels won (0 to kMaxCounter) and only grows; the level file played is the
// counter wrapped onto the level files: the start level only at 0, then levels 1 to the last, and
// from the last back to level 1. Every display of the level number reads the counter.
class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr int FIRST_LEVEL = 0;
    static constexpr const char* kCounterKey = "CurrentLevel";
    static constexpr int kMaxCounter = 999'999;

    PrefsValue<int> CurrentLevel{kCounterKey, 0};
    Prefab startLevel;
    // Indexed by the counter; element 0 is never used (the counter 0 selects startLevel).
    std::vector<Prefab> silentLevels;
    std::vector<Prefab> loudLevels;

    static bool LoadGameplay() { return loadGameplay; }
    static void SetLoadGameplay(bool value) { loadGameplay = value; }

    // What a won run is paid from, read when the level ends: the bills the player carries and the
    // player's place (counted from 1). Unset: no bills, first place.
    std::function<std::int64_t()> billsCarried;
    std::function<int()> playerPlace;

    // Raises OnEndGame with `status`, its addedCoins the run's reward (RunReward); only the first
    // call of a scene has an effect. A win is stored first (StoreWin), unless it was already.
    void EndLevel(EndGameStatus status);
    // The player is over the line: the counter moves on and the run's reward is credited and
    // written out at once, once per scene, so a game closed on the win card keeps the win.
    void StoreWin();
    bool winStored() const { return winStored_; }
    // The coins a run pays: on a win the bills carried and the place bonus, raised by improvement 1;
    // 0 on a loss.
    int RunReward(bool win) const;
    // One more level won: the counter grows by one, up to kMaxCounter.
    void AdvanceLevel();
    // The counter as the scene began (a win stores the next one at once): "LEVEL n" shows it + 1.
    int LevelCounter() const { return counterAtStart_; }
    // The index of the level file that plays in this scene (0: the start level), set when the
    // manager is set up.
    int PlayingLevelIndex() const { return playingLevel_; }
    bool isAlreadyEnd() const { return isAlreadyEnd_; }

    void Start() override {
        isAlreadyEnd_ = false;
        winStored_ = false;
    }

protected:
    void AwakeSingletone() override;

private:
    const std::vector<Prefab>& levels() const { return loadGameplay ? loudLevels : silentLevels; }
    // The level a counter selects: 0 for 0 (and for a damaged negative one), else the counter
    // wrapped onto levels 1 to the last.
    int LevelFor(int counter) const;

    static inline bool loadGameplay = false;
    bool isAlreadyEnd_ = false;
    bool winStored_ = false;
    int storedReward_ = 0;
    int playingLevel_ = FIRST_LEVEL;
    int counterAtStart_ = 0;
};

}  // namespace game
