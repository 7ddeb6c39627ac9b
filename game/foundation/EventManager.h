#pragma once
// The two game-wide events of a run and the result of a run. Static state: it lives for
// the whole application run and survives scene reloads; GameManager's destruction calls Reset().
#include "game/foundation/Game.h"
#include "game/foundation/PriorityEvent.h"

namespace game {

struct EndGameStatus {
    int addedCoins = 0;  // coins awarded by the run
    bool win = false;    // the player won the level
};

class EventManager {
public:
    EventManager() = delete;

    // The race starts (raised by the tap-to-start button, once per run).
    static inline GlobalEvent<> OnStartGame;
    // The level ends (raised by LevelManager.EndLevel, at most once per scene).
    static inline GlobalEvent<EndGameStatus> OnEndGame;

    // Dispose() on OnStartGame, then on OnEndGame.
    static void Reset() {
        OnStartGame.Dispose();
        OnEndGame.Dispose();
    }
};

}  // namespace game
