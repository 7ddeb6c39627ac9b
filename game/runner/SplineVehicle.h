#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/spline/SplineFollower.h"
#include "game/runner/Vehicle.h"
#include "game/runner/WaterEntry.h"

namespace game {

class CameraController;

// The vehicle that stays on the track (the runner on foot, and the car): turns finger drags into
// the follower's sideways offset within the border, takes over a transport's speed, re-projects the
// player onto the track, and makes the jump off the track to a boat's water entry point.
class SplineVehicle : public Vehicle {
public:
    // The camera's speed at the start of its return after a boat or a flyer.
    static constexpr float kSlowCameraSpeed = 0.035f;

    using MoveOutCallback = std::function<void(const Transport&, const WaterEntry&, bool, bool)>;

    Ref<CameraController> cameraController;
    // Drag sensitivity; divided by 100 when created, so 1 moves the runner 0.01 units per pixel.
    float sensitivity = 1.0f;
    // The largest sideways offset on either side of the centre line.
    float borderX = 5.0f;
    // Seconds between two steps of the camera's return.
    float intervalForCameraReturn = 0.1f;
    // The player's follower, shared by the player's spline vehicles.
    Ref<engine::SplineFollower> splineFollower;
    Vector3 startPos{0.0f};
    Vector3 offset{0.0f};  // the accumulated drag; only x is applied
    Vector3 delta{0.0f};
    Vector2 startOffset{0.0f};  // its y is the height written with every sideways offset
    Vector2 tempOffset{0.0f};
    bool isStopMove = false;
    // The runner is held on the centre line until the next press.
    bool isFlyTransport = false;
    // Seconds of the jump off the track.
    float speedOutSpline = 0.7f;
    float startSpeedCamera = 0.0f;

    void Movement() override;
    void SetTranspor(const Transport& transport, StackCash* stackCash = nullptr) override;
    void ChangeState(bool value) override;

    // Following on from the point of `spline` nearest to where the player is.
    void SetSpline(engine::Spline* spline);
    void SetOffset(Vector2 newOffset);
    void SetOffset(float offsetX);
    void ResetOffset();
    float BorderVector(float vectorX) const;
    // World units per pixel dragged: the sensitivity times the player's own factor (settings).
    float DragScale() const;
    // After a boat (false) or a flyer (true, which also centres the runner): the camera follows very
    // softly, then stiffens step by step back to its speed.
    void ChangeTypeTransport(bool status);
    // Leaves the track for the water: steering off, the parent turned to the entry's heading and
    // moved onto it in speedOutSpline seconds, then callback(transport, boatPoint, isLeftSide,
    // isReachEdge).
    void MoveOutSpline(MoveOutCallback callback, const Transport& transport, const WaterEntry& boatPoint,
                       bool isLeftSide, bool isReachEdge);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Subscription cameraReturn_;
    float cameraRamp_ = 0.0f;
};

}  // namespace game
