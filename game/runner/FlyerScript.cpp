/*
 * Flies the parent transform in two chained per-frame phases: StartFlyer climbs to flyHight and
 * hands over to EndFlyer, which sinks to height 0 and runs the callback. Both keep their
 * subscription in fly, so starting a phase disposes the one before it. While isInAir is set the
 * phase does the moving; afterwards Movement carries the flyer straight on.
 */
#include "game/runner/FlyerScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/cash/StackCash.h"
#include "game/runner/CameraController.h"
#include "game/runner/SplineVehicle.h"

namespace game {

void FlyerScript::OnEnable() {
    parent = transform()->parent();
    // Drags turn the flyer relative to this heading and pointer position, so both are taken anew
    // at each enable.
    startRotationY = parent->eulerAngles().y;
    startMousePosition = Input::pointerPosition();
}

void FlyerScript::OnDisable() {
    // Destroying the object disables it too, and that must not count as leaving the flyer.
    if (splineVehicle && !gameObject()->isDestroying()) splineVehicle->ChangeTypeTransport(true);
}

void FlyerScript::SetTranspor(const Transport& transport, StackCash* stackCash) {
    if (CameraController* camera = CameraController::Instance()) camera->SetTarget(cameraTarget.get());
    speed = transport.transportSpeed;
    // With no bills the glide would be infinitely steep: it is planned for one.
    double bills = std::max<double>(1.0, stackCash ? static_cast<double>(stackCash->AmountMoney()) : 0.0);
    // With 20 bills and an interval of 2 this is 10 * 1.1 / (20 / 2) = 1.1 units per second, so
    // the glide from 10 down to the 0.5 margin takes about 8.6 seconds.
    declinePerSecond = static_cast<float>(flyHight * offsetHight / (bills / transport.interval));
    StartFlyer(speed);
}

void FlyerScript::StartFlyer(float climbSpeed, std::function<void()> callback) {
    activateMouse = true;
    fly.Dispose();
    isInAir = true;
    speed = climbSpeed;
    fly = Observable::EveryUpdate().TakeUntilDisable(gameObject()).Subscribe([this, callback] {
        float dt = Time::deltaTime();
        parent->SetPosition(parent->position() + (parent->forward() * speed + Vec3::up * speed) * dt);
        // With flyHight 10 the climb ends at 9.5 or higher; the snap below then starts the glide
        // at exactly 10, whatever the frame time.
        if (flyHight - parent->position().y > kHeightMargin) return;
        fly.Dispose();
        Vector3 p = parent->position();
        parent->SetPosition({p.x, flyHight, p.z});
        isInAir = false;
        EndFlyer(callback);
    });
}

void FlyerScript::EndFlyer(std::function<void()> callback) {
    fly.Dispose();
    // The climb has just cleared this flag. Unless it is set again, Movement would add a second
    // forward step each frame.
    isInAir = true;
    fly = Observable::EveryUpdate().TakeUntilDisable(gameObject()).Subscribe([this, callback] {
        float dt = Time::deltaTime();
        parent->SetPosition(parent->position() +
                            (parent->forward() * speed - Vec3::up * declinePerSecond) * dt);
        if (parent->position().y > kHeightMargin) return;
        fly.Dispose();
        Vector3 p = parent->position();
        parent->SetPosition({p.x, 0.0f, p.z});
        isInAir = false;
        activateMouse = false;
        if (callback) callback();
    });
}

void FlyerScript::Movement() {
    if (activateMouse) SteerByDrag(parent.get(), startRotationY, startMousePosition, sensetive);
    if (isInAir) return;
    parent->SetPosition(parent->position() + parent->forward() * speed * Time::deltaTime());
}

}  // namespace game
