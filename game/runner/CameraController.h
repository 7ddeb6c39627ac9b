#pragma once
#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"
#include "game/runner/CamToTelega.h"

namespace game {

// On the main camera: follows the current target with a soft per-frame blend of position and
// rotation. On the track the target is the anchor on the camera cart, which rides the track's
// centre line level with the player; off the track it is an anchor on the player or the flyer.
class CameraController : public Singleton<CameraController> {
public:
    // The anchor that follows the player off the track; without it the camera stays put.
    Ref<Transform> target;
    // The anchor on the cart.
    Ref<Transform> freezeTarget;
    Ref<CamToTelega> camTelega;
    // Blend factor per frame (0 to 1), not scaled by the frame time.
    float speed = 0.14f;
    // One step of the camera's return to its speed after a boat or a flyer.
    float boostSpeedCamera = 0.01f;
    Ref<Transform> currentTarget;

    float Speed() const { return speed; }
    float BoostSpeedCamera() const { return boostSpeedCamera; }

    // true: follow the cart, brought level with the player; false: follow `target`.
    void FreezeX(bool freeze);
    void SetTarget(Transform* newTarget) { currentTarget = newTarget; }
    void ChangeSpeed(float newSpeed) { speed = newSpeed; }

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
