#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Game.h"

namespace game {

// During a race, a trip of the app to the background holds the race (time scale 0, the stored
// settings saved) and shows `overlay`; the first tap after it came back resumes where it was.
class PauseOnBackground : public engine::MonoBehaviour {
public:
    Ref<GameObject> overlay;

    bool paused() const { return paused_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStartGame();
    void OnEndGame(EndGameStatus status);
    void Resume();

    bool racing_ = false;
    bool paused_ = false;
    int trips_ = 0;
    float scaleBefore_ = 1.0f;
};

}  // namespace game
