#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/foundation/PriorityEvent.h"
#include "game/foundation/Singleton.h"

namespace game {

// Aims through the pointer: on every press and drag over its UI element it casts a ray from the
// camera through the pointer and reports the rotation that looks from the gun at the point hit
// (or at the ray's far end), and that point.
class RaycastAimInput : public Singleton<RaycastAimInput>, public IPointerDownHandler, public IDragHandler {
public:
    PriorityEvent<Quaternion, Vector3> OnAim;
    std::uint32_t aimLayerMask = Physics::kAllLayers;
    float raycastMaxDistance = 100.0f;
    Vector3 raycastPixelsOffset{0.0f};  // added to the pointer's pixels before casting
    Ref<Camera> camera;                 // the main camera, taken on the first frame
    Vector3 gunOffset{0.0f};            // from the camera, see SetGunOffset

    void SetGunOffset(Vector3 offset) { gunOffset = offset; }
    // Identity and the origin until the first aim.
    const Quaternion& LastRotation() const { return lastRotation; }
    const Vector3& LastHit() const { return lastHit; }

    void Start() override;
    void OnPointerDown(PointerEventData& e) override { Aim(e.position); }
    void OnDrag(PointerEventData& e) override { Aim(e.position); }

private:
    void Aim(Vector2 pixels);

    Quaternion lastRotation = Quat::identity;
    Vector3 lastHit{0.0f};
};

}  // namespace game
