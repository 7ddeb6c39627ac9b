#include "game/runner/Vehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace game {

void Vehicle::ChangeState(bool value) {
    gameObject()->SetActive(value);
}

void Vehicle::SteerByDrag(Transform* parent, float& startRotationY, Vector3& startMousePosition,
                          float degreesPerPixel) {
    const PointerState& pointer = Input::pointer();
    // A second finger steers nothing; the drag goes on from where it is when it lifts.
    if (pointer.pressed || (pointer.down && Input::fingersDown() > 1)) {
        startRotationY = parent->eulerAngles().y;
        startMousePosition = Input::pointerPosition();
    } else if (pointer.down) {
        float yaw = startRotationY + (pointer.position.x - startMousePosition.x) * degreesPerPixel;
        parent->SetEulerAngles({0.0f, yaw, 0.0f});
    }
}

}  // namespace game
