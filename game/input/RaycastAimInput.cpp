#include "game/input/RaycastAimInput.h"

#include "engine/core/Transform.h"

namespace game {

void RaycastAimInput::Start() {
    camera = Ref<Camera>(Camera::main());
}

void RaycastAimInput::Aim(Vector2 pixels) {
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(pixels, 0.0f) + raycastPixelsOffset);
    const Vector3 from = camera->transform()->position();
    auto hit = Physics::Raycast(ray, raycastMaxDistance, aimLayerMask);
    // A hit at distance 0 starts inside a collider: it says nothing about where to aim.
    const Vector3 point =
        hit && hit->distance != 0.0f ? hit->point : from + ray.direction * raycastMaxDistance;
    const Vector3 direction = Vec3::Normalized(point - from - gunOffset);
    // A point at the gun itself has no direction: the gun keeps its aim.
    if (direction != Vec3::zero) lastRotation = Quat::LookRotation(direction, Vec3::up);
    lastHit = point;
    if (OnAim.Count() > 0) OnAim.Invoke(lastRotation, lastHit);
}

}  // namespace game
