/*
 * Drives the player's boat. OnEnable records the yaw and pointer position from which Movement
 * measures the drag; Movement steers the parent first and then moves it along its heading, at the
 * speed SetTranspor stored.
 */
#include "game/runner/BoatScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/runner/SplineVehicle.h"

namespace game {

void BoatScript::Awake() {
    parent = transform()->parent();
}

void BoatScript::OnEnable() {
    startRotationY = parent->eulerAngles().y;
    startMousePosition = Input::pointerPosition();
}

void BoatScript::OnDisable() {
    // Leaving the boat is not reported while the object is being destroyed.
    if (splineVehicle && !gameObject()->isDestroying()) splineVehicle->ChangeTypeTransport(false);
}

void BoatScript::SetTranspor(const Transport& transport, StackCash*) {
    speed = transport.transportSpeed;
}

void BoatScript::Movement() {
    SteerByDrag(parent.get(), startRotationY, startMousePosition, sensetive / 100.0f);
    parent->SetPosition(parent->position() + parent->forward() * speed * Time::deltaTime());
}

}  // namespace game
