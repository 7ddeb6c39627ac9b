#include "game/input/MovingThingController.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

void MovingThingController::Start() {
    camera = Ref<Camera>(gameObject()->GetComponent<Camera>());
}

void MovingThingController::Update() {
    const PointerState& p = Input::pointer();
    if (p.released && currentThing) Drop();
    Vector3 at;
    // Off the surface the object stays where it was rather than jumping to the origin.
    if (p.down && currentThing && SurfaceUnderPointer(at)) currentThing->transform()->SetPosition(at);
    if (p.pressed && camera) {
        auto hit = Physics::Raycast(camera->ScreenPointToRay(p.pressPosition), kRayLength, thingsLayer);
        if (hit && hit->collider) {
            currentThing = Ref<GameObject>(hit->collider->gameObject());
            OnTakeThing.Invoke(currentThing.get());
            // A tap within one frame lets go at once, so every take has its drop.
            if (p.released && currentThing) Drop();
        }
    }
}

void MovingThingController::Drop() {
    OnDropThing.Invoke(currentThing.get());
    currentThing.reset();
}

bool MovingThingController::SurfaceUnderPointer(Vector3& point) const {
    if (!camera) return false;
    auto hit =
        Physics::Raycast(camera->ScreenPointToRay(Input::pointer().position), kRayLength, movingPlaneLayer);
    if (hit) point = hit->point;
    return hit.has_value();
}

Vector3 MovingThingController::GetTouchPosition() const {
    Vector3 point{0.0f};
    SurfaceUnderPointer(point);
    return point;
}

}  // namespace game
