#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "game/runner/Vehicle.h"

namespace game {

class SplineVehicle;

// The player's flyer: climbs at 45 degrees to its cruising height, then glides down at a rate that
// makes the descent last about as long as the cash, and runs straight on once landed. Steered by
// dragging while in the air.
class FlyerScript : public Vehicle {
public:
    // Within this of the cruising height the climb ends; at or below it the glide lands.
    static constexpr float kHeightMargin = 0.5f;

    // Steering: degrees of yaw per pixel dragged.
    float sensetive = 0.1f;
    float flyHight = 10.0f;
    // Told when the flyer is left: the camera's return and the runner back on the centre line.
    Ref<SplineVehicle> splineVehicle;
    // The camera's target while flying.
    Ref<Transform> cameraTarget;
    Ref<Transform> parent;
    float startRotationY = 0.0f;
    Vector3 startMousePosition{0.0f};
    engine::Subscription fly;
    bool isInAir = false;
    bool activateMouse = false;
    float declinePerSecond = 0.0f;
    float offsetHight = 1.1f;

    void Movement() override;
    // The descent is planned over the seconds the cash lasts, counting at least one bill.
    void SetTranspor(const Transport& transport, StackCash* stackCash = nullptr) override;
    void StartFlyer(float climbSpeed, std::function<void()> callback = {});
    void EndFlyer(std::function<void()> callback = {});

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
