#pragma once
#include <memory>

#include "game/config/ArtInstaller.h"
#include "game/config/CoinsConfig.h"
#include "game/config/DataInstaller.h"
#include "game/config/OverridesInstaller.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Singleton.h"

namespace game {

// Holds the configuration of the game and the result of the run. Its end handler records the
// result and opens the win or the lose menu; its destruction (the scene going) clears the
// game-wide events.
class GameManager : public Singleton<GameManager> {
public:
    std::shared_ptr<DataInstaller> dataInstaller = std::make_shared<DataInstaller>();
    std::shared_ptr<ArtInstaller> artInstaller = std::make_shared<ArtInstaller>();
    std::shared_ptr<OverridesInstaller> overridesInstaller = std::make_shared<OverridesInstaller>();
    std::shared_ptr<CoinsConfig> coinsConfig = std::make_shared<CoinsConfig>();

    const EndGameStatus& Status() const { return status_; }
    void SetStatus(const EndGameStatus& s) { status_ = s; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnEndGame(EndGameStatus status);

    EndGameStatus status_;
};

}  // namespace game
