#pragma once
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/bots/VehicleSetter.h"
#include "game/config/BotsColoristics.h"
#include "game/foundation/Game.h"

namespace game {

// Lines the level's bots up along the track one frame after the level starts: one behind the
// other, alternately right and left of the centre line, each with a colour set of its own and an
// arrow at the screen's edge while it is out of view.
class BotSpawner : public engine::MonoBehaviour {
public:
    BotsColoristics botsColoristics;
    Prefab botTemplate;
    int count = 0;
    float distance = 0.04f;  // percent of the track between two bots
    float offset = 3.0f;     // world units from the centre line
    float startPosition = 0.01f;
    Prefab _teleportCash;
    float delta = 0.01f;  // percent of the next bot
    std::vector<Ref<VehicleSetter>> bots;
    bool isChangedPositonBot = false;
    Ref<VehicleSetter> _currentBot;
    std::vector<std::vector<std::shared_ptr<Material>>> botsColoristicsMaterials;

    const std::vector<Ref<VehicleSetter>>& Bots() const { return bots; }
    bool IsChangedPositionBot() const { return isChangedPositonBot; }

    void Spawn();

    void Start() override;

private:
    void FillColourSets();
    std::vector<std::shared_ptr<Material>> TakeColourSet();
    VehicleSetter* SpawnOne(float percent, float sideOffset);

    bool refillLogged_ = false;
};

}  // namespace game
