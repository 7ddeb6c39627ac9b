#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "engine/tween/Tween.h"
#include "game/cash/StackCash.h"
#include "game/config/Transport.h"
#include "game/runner/WaterEntry.h"

namespace game {

class FollowObject;
class SplineVehicle;
class Vehicle;

// The player's vehicle switcher, on the player's root beside its stack: makes one of the four
// vehicles current when a gate hands the player a transport, starts the spending of a paid one,
// takes the player back on foot when the cash runs out or the road is reached, and drowns the
// player when that happens off the car with fewer than two bills.
class VehicleSpawner : public engine::MonoBehaviour, public ICarDriver {
public:
    // Drowning: the slide forward, when the sinking starts, the depth and when the level ends.
    static constexpr float kDrownSlide = 15.0f;
    static constexpr float kSinkStart = 0.6f;
    static constexpr float kSinkDepth = -2.27f;
    static constexpr float kDrownEnd = 1.0f;

    // The default transport, of kind Track: at the start and after every removal.
    Transport track;
    Ref<StackCash> stackCash;
    Ref<FollowObject> follow;
    // Indexed by TransportType: runner, car, boat, flyer.
    std::array<Ref<Vehicle>, kTransportTypeCount> vehicles;
    // The change effect, played at every change of vehicle.
    Ref<GameObject> truckPoofEffect;
    Ref<Vehicle> currentTransport;
    std::string roadTag = "Road";

    bool IsTruck() const { return isTruck; }
    bool IsCar() const override { return isCar; }
    bool isDrowned() const { return isDrowned_; }
    // The vehicles taken in this run, by name, in order ("Car", "Boat", "Flyer").
    const std::vector<std::string>& takenTransports() const { return taken_; }
    int drownings() const { return drownings_; }

    // Makes `transport` current. A Water transport first takes the player off the track to
    // `boatPoint` (then this is called again with isReachEdge true). Ignored while flying,
    // drowned or jumping to the water.
    void SetTransport(const Transport& transport, const WaterEntry& boatPoint, bool isLeftSide = true,
                      bool isReachEdge = false);
    // Makes `transport` current without the animation or the effect (the first frame).
    void SetTransportNoPoof(const Transport& transport);
    // The spending's end: the cash ran out.
    void RemoveTransportOnRoad();
    // Back on foot, or drowning with fewer than two bills off the car. Nothing on foot.
    void RemoveTransport();
    void DrownPlayer();
    // At the finish: the vehicle put away, following off, this component disabled.
    void DisableCurrentTransport();
    // After a drowning: the drowning undone, the player on foot with the bills it has, the race
    // going on. It stands on the track where it left it for the boat or flyer it drowned from (a
    // revive is no shortcut), or else at the track's nearest point.
    void Revive();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnStartGame() { isStart = true; }
    Vehicle* VehicleFor(TransportType type) const { return vehicles[static_cast<size_t>(type)].get(); }
    SplineVehicle* CurrentSplineVehicle() const;
    // Makes `vehicle` current and hands it the transport; pays for it when it is paid.
    void Switch(Vehicle* vehicle, const Transport& transport);
    // The runner current again with the track transport; keeps the sideways offset out of a car.
    void BackOnFoot(bool wasCar);
    void MoveCashTo(Vehicle* vehicle);
    void PlayPoof();
    void DrownEnded();

    bool isStart = false;
    bool isTruck = true;
    bool isCar = false;
    bool isDrowned_ = false;
    bool isMovingOut_ = false;
    // The follower's percent where the player left the track for a boat or a flyer, until it is
    // back on it.
    std::optional<double> leftTrackAt_;
    int drownings_ = 0;
    std::vector<std::string> taken_;
    std::vector<engine::Tween> drownTweens_;
    std::vector<engine::Subscription> drownTimers_;
};

}  // namespace game
