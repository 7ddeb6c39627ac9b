/*
 * Steers the player along the track by writing a sideways offset into the follower that its spline
 * vehicles share. While active, Movement adds drags to offset, clamps x and passes it on through
 * SetOffset. Enabling comes before SetTranspor: OnEnable picks up the current offset, then
 * SetTranspor sets the speed and SetSpline restarts following. MoveOutSpline shuts all this down
 * until the next SetTranspor.
 */
#include "game/runner/SplineVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/config/GameSettings.h"
#include "game/flow/Level.h"
#include "game/runner/CameraController.h"
#include "game/runner/PlayerController.h"

namespace game {

void SplineVehicle::Awake() {
    if (Camera* camera = Camera::main())
        cameraController = camera->gameObject()->GetComponent<CameraController>();
    if (PlayerController* player = PlayerController::Instance()) splineFollower = player->Follower();
    // Scales the field in place, so this must run once per object.
    sensitivity /= 100.0f;
    if (cameraController) startSpeedCamera = cameraController->Speed();
}

void SplineVehicle::OnEnable() {
    isFlyTransport = false;
    Vector2 current = splineFollower ? splineFollower->motionOffset() : Vector2(0.0f);
    offset = Vector3(current.x, current.y, 0.0f);
    delta = Vector3(0.0f);
    // A finger already held when the vehicle is enabled counts from here, so it causes no jump.
    startPos = Input::pointerPosition();
}

void SplineVehicle::Movement() {
    if (isStopMove) return;
    const PointerState& pointer = Input::pointer();
    const Vector3 at(pointer.position, 0.0f);
    if (pointer.pressed) {
        startPos = at;
        isFlyTransport = false;
    } else if (pointer.down && at != startPos) {
        delta = at - startPos;
        startPos = at;
        offset += delta * DragScale();
    } else if (pointer.released) {
        delta = Vector3(0.0f);
    }
    if (isFlyTransport) offset = Vector3(0.0f);
    // The clamped value is stored back, so dragging past the border builds up nothing: with
    // borderX 5, 4.9 + 0.3 becomes 5, and a drag of 0.3 back gives 4.7 at once.
    offset.x = BorderVector(offset.x);
    SetOffset(Vector2(offset.x, offset.y));
}

float SplineVehicle::DragScale() const {
    return sensitivity * GameSettings::Sensitivity();
}

float SplineVehicle::BorderVector(float vectorX) const {
    return Mathf::Clamp(vectorX, -borderX, borderX);
}

void SplineVehicle::SetOffset(Vector2 newOffset) {
    SetOffset(newOffset.x);
}

void SplineVehicle::SetOffset(float offsetX) {
    tempOffset = Vector2(offsetX, startOffset.y);
    splineFollower->SetMotionOffset(tempOffset);
}

void SplineVehicle::ResetOffset() {
    SetOffset(0.0f);
    // Without this the next Movement would write the old drag back.
    offset = Vector3(0.0f);
}

void SplineVehicle::SetTranspor(const Transport& transport, StackCash*) {
    if (cameraController) cameraController->FreezeX(true);
    speed = transport.transportSpeed;
    splineFollower->followSpeed = speed;
    delta = Vector3(0.0f);
    isStopMove = false;
    if (Level* level = Level::Instance()) SetSpline(level->Spline());
}

void SplineVehicle::SetSpline(engine::Spline* spline) {
    if (!spline) return;
    // Measured before following resumes, so an offset stored while off cannot move the player first.
    double nearest = spline->Project(splineFollower->transform()->position());
    splineFollower->SetSpline(spline);
    splineFollower->follow = true;
    splineFollower->SetPercent(nearest);
}

void SplineVehicle::ChangeState(bool value) {
    // The follower belongs to the player and would run on after this object is deactivated.
    // Switching on leaves it stopped until SetSpline.
    if (!value) splineFollower->follow = false;
    Vehicle::ChangeState(value);
}

void SplineVehicle::ChangeTypeTransport(bool status) {
    isFlyTransport = status;
    if (status) {
        SetOffset(0.0f);
        offset = Vector3(0.0f);
    }
    if (!cameraController) return;
    // Ends a return still in progress, so two of them never raise the speed together.
    cameraReturn_.Dispose();
    if (cameraController->BoostSpeedCamera() <= 0.0f) {
        // No step would ever bring it back: the camera gets its speed at once.
        cameraController->ChangeSpeed(startSpeedCamera);
        return;
    }
    cameraController->ChangeSpeed(kSlowCameraSpeed);
    cameraRamp_ = kSlowCameraSpeed;
    cameraReturn_ =
        Observable::Interval(intervalForCameraReturn)
            .TakeWhile([this] { return cameraController && cameraController->Speed() < startSpeedCamera; })
            .TakeUntilDisable(gameObject())
            .Subscribe([this] {
                // With a boost of 0.1 and a start speed of 0.3 the steps are 0.135, 0.235 and 0.3;
                // the cap makes the last one land exactly, and TakeWhile then ends the series.
                cameraRamp_ = std::min(cameraRamp_ + cameraController->BoostSpeedCamera(), startSpeedCamera);
                cameraController->ChangeSpeed(cameraRamp_);
            });
}

void SplineVehicle::MoveOutSpline(MoveOutCallback callback, const Transport& transport,
                                  const WaterEntry& boatPoint, bool isLeftSide, bool isReachEdge) {
    isStopMove = true;
    if (cameraController) cameraController->FreezeX(false);
    splineFollower->follow = false;
    SetOffset(0.0f);
    offset = Vector3(0.0f);
    // The tweens act on the parent, so the jump goes on although the spawner has already
    // deactivated this vehicle. The callback captures copies, as the caller's references may be
    // gone by then.
    Transform* parent = transform()->parent();
    tween::Rotate(parent, Quat::EulerAngles(boatPoint.rotation), speedOutSpline);
    tween::Move(parent, boatPoint.position, speedOutSpline)
        .OnComplete([callback = std::move(callback), transport, boatPoint, isLeftSide, isReachEdge] {
            callback(transport, boatPoint, isLeftSide, isReachEdge);
        });
}

}  // namespace game
