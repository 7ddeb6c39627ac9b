#pragma once
#include <vector>

#include "engine/core/Prefab.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/PrefsValue.h"
#include "game/foundation/Singleton.h"

namespace game {

// Instantiates the level template chosen by the stored level counter and ends the level, once.
class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr int FIRST_LEVEL = 0;

    PrefsValue<int> CurrentLevel{"CurrentLevel", 0};
    Prefab startLevel;
    // Indexed by the counter; element 0 is never used (the counter 0 selects startLevel).
    std::vector<Prefab> silentLevels;
    std::vector<Prefab> loudLevels;

    static bool LoadGameplay() { return loadGameplay; }
    static void SetLoadGameplay(bool value) { loadGameplay = value; }

    // The level number the player sees: the counter + 1, for the level this manager plays (the
    // start level's 1 when the counter selects no level). Never overflows.
    int LevelNumber();
    // Raises OnEndGame with `status`; only the first call of a scene has an effect.
    void EndLevel(EndGameStatus status);
    // Moves the counter to the next level, from the last one back to level 1.
    void AdvanceLevel();
    bool isAlreadyEnd() const { return isAlreadyEnd_; }

    void Start() override { isAlreadyEnd_ = false; }

protected:
    void AwakeSingletone() override;

private:
    const std::vector<Prefab>& levels() const { return loadGameplay ? loudLevels : silentLevels; }
    // Whether the counter picks a template of levels() (0 always picks the start level).
    bool Selects(int counter) const;

    static inline bool loadGameplay = false;
    bool isAlreadyEnd_ = false;
};

}  // namespace game
