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
// fixed distance behind, gliding down on its flyer, and then races on on foot. The glide keeps pace
// with the player and eases in, so the bot comes down in the camera's view and lands just behind the
// player: the drop keeps the race close and never hands a bot the lead by itself.
class BotTeleport : public engine::MonoBehaviour {
public:
    // No drops in the last tenth of the track.
    static constexpr double kLastStretch = 0.9;
    static constexpr float kDropHeight = 14.0f;
    // Whole units either side of the centre line: inside the camera's view beside the player.
    static constexpr int kMaxSide = 1;
    // Where the glide ends, units behind the player: between the camera and the player.
    static constexpr float kLandBehind = 2.5f;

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

    // The glide's distance behind the player and height above the track, `u` of the way (0 to 1)
    // from a drop `startGap` units behind: the gap closes fast at first and slowly at the end, so the
    // bot passes high over the camera and comes down in front of it.
    static float GlideGap(float startGap, float u);
    static float GlideHeight(float u);

private:
    float PlayerDistance() const;
    void Glide();
    void Land();

    Subscription glide_;
    Ref<VehicleSetter> gliding_;
    Ref<GameObject> glidePile_;
    float glideTime_ = 0.0f, glideLength_ = 0.0f, startGap_ = 0.0f, glideSide_ = 0.0f;
};

}  // namespace game
