#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/foundation/PriorityEvent.h"
#include "game/foundation/Singleton.h"

namespace game {

// Carries a physics object with the pointer: a press on an object of `thingsLayer` takes it, the
// held pointer slides it over the surface of `movingPlaneLayer`, the release drops it. Sits on the
// camera it looks through.
class MovingThingController : public Singleton<MovingThingController> {
public:
    PriorityEvent<GameObject*> OnTakeThing;
    PriorityEvent<GameObject*> OnDropThing;
    std::uint32_t thingsLayer = Physics::kAllLayers;
    std::uint32_t movingPlaneLayer = Physics::kAllLayers;
    Ref<Camera> camera;  // the camera on this object, taken on the first frame
    Ref<GameObject> currentThing;

    static constexpr float kRayLength = 1000.0f;

    void Start() override;
    void Update() override;
    // The point of the moving surface under the pointer, or the origin when there is none.
    Vector3 GetTouchPosition() const;

private:
    bool SurfaceUnderPointer(Vector3& point) const;
    void Drop();
};

}  // namespace game
