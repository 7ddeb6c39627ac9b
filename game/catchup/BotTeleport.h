#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "game/foundation/Game.h"

namespace game {

class BotSpawner;
class NumberInRace;
class VehicleSetter;
class VehicleSpawner;

// On the player: while the player leads on foot, one bot at a time is dropped onto the track a
// fixed distance behind, gliding down on its flyer, and then races on on foot.
class BotTeleport : public engine::MonoBehaviour {
public:
    // No drops in the last tenth of the track.
    static constexpr double kLastStretch = 0.9;
    static constexpr float kDropHeight = 15.0f;
    static constexpr int kMaxSide = 4;  // whole units either side of the centre line
    static constexpr float kDropSpeed = 30.0f;

    Ref<NumberInRace> _numberInRace;
    Ref<BotSpawner> _botSpawner;
    float _machineUseTime = 4.0f;
    float _newPosition = 20.0f;
    float _botPositionBeforeFinish = 0.0f;
    Ref<VehicleSpawner> _vehicleSpawner;
    bool isStart = false;

    // "machineUseTime" and "newPosition" of content/config/catchup.json; a value that is not
    // positive is logged and the default kept.
    void ApplyConfig(const nlohmann::json& doc, const std::string& file);

    // Whether a bot may be dropped now: racing on the track, neither finished nor knocked over,
    // and not just back from a boat or a flyer.
    static bool Eligible(const VehicleSetter& bot);
    // Drops a random eligible bot at `position` (world units along the track); none eligible, none.
    void ChangePositionBot(float position, float machineUseTime);
    void ChangePositionByIndex(float position, float machineUseTime, int indexBot);

    void Start() override;
    void Update() override;

private:
    Subscription landing_;
};

}  // namespace game
