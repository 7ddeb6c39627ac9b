/*
 * Moves the camera in LateUpdate, once the frame's Update calls have moved what it follows, by a
 * fixed share of the remaining gap. Target changes just replace currentTarget, so the camera
 * glides to the new anchor.
 */
#include "game/runner/CameraController.h"

#include "engine/core/Transform.h"
#include "game/runner/CamToTelega.h"

namespace game {

void CameraController::Start() {
    currentTarget = freezeTarget;
}

void CameraController::FreezeX(bool freeze) {
    if (freeze) {
        currentTarget = freezeTarget;
        if (camTelega) camTelega->SetThisTarget();
    } else {
        currentTarget = target;
    }
}

void CameraController::LateUpdate() {
    if (!target || !currentTarget) return;
    Transform* self = transform();
    const float t = Mathf::Clamp01(speed);
    // At speed 0.14 a gap of 10 units shrinks to 8.6 after one frame and about 7.4 after two.
    Vector3 position = self->position() + (currentTarget->position() - self->position()) * t;
    Quaternion rotation = glm::slerp(self->rotation(), currentTarget->rotation(), t);
    self->SetPositionAndRotation(position, rotation);
}

}  // namespace game
