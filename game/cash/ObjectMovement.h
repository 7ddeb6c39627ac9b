#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "game/foundation/Game.h"

namespace game {

class StackCash;

// On each bill: places it on a pile and glides or turns it.
class ObjectMovement : public engine::MonoBehaviour {
public:
    // Speed of MoveToTarget, in world units per second.
    float speed = 1.0f;
    // The stack that last took the bill.
    Ref<StackCash> stackCash;

    // At once: the bill at `target` + `offset`, turned as its own parent.
    void TeleportTotarget(Transform* target, Vector3 offset, std::function<void()> callback = {});
    // Glides toward a moving `target` + `offset` at `speed` (no overshoot); within 0.1 it stops,
    // turns to its parent's heading and calls `callback`. Ends when the bill is disabled.
    void MoveToTarget(Transform* target, Vector3 offset, std::function<void()> callback = {});
    // The same toward a fixed point, without the turn.
    void MoveToTarget(Vector3 target, std::function<void()> callback = {});
    // Turns the bill smoothly to look along `parent`'s forward with world up.
    void ResetRotation(Transform* parent);
    // Leaves the stack that holds it.
    void RemoveThis();

private:
    void Glide(std::function<Vector3()> goal, std::function<void()> arrived);

    engine::Subscription moveToTarget;
    engine::Subscription rotationForward;
};

}  // namespace game
