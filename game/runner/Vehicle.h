#pragma once
#include "engine/core/Math.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/config/Transport.h"
#include "game/foundation/Game.h"

namespace game {

class StackCash;

// One of the player's vehicles: a child of the player that is active only while it is the current
// transport.
class Vehicle : public engine::MonoBehaviour {
public:
    // The speed of the transport this vehicle was last given.
    float speed = 0.0f;

    // The vehicle's own movement, every frame while it is active.
    virtual void Movement() = 0;
    virtual void SetTranspor(const Transport& transport, StackCash* stackCash = nullptr) = 0;
    // Activates or deactivates the vehicle's object; its enable and disable hooks run inside.
    virtual void ChangeState(bool value);

    void Update() override { Movement(); }

protected:
    // Free steering by dragging: a press notes the parent's yaw and the pointer; while held, the
    // yaw is the noted one plus the drag across in pixels times degreesPerPixel.
    static void SteerByDrag(Transform* parent, float& startRotationY, Vector3& startMousePosition,
                            float degreesPerPixel);
};

}  // namespace game
