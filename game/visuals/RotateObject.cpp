/*
 * Scales each turn by the frame time, so the speed does not depend on frame rate.
 */
#include "game/visuals/RotateObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateObject::Update() {
    transform()->Rotate(rotateVector * (rotateSpeed * Time::deltaTime()));
}

}  // namespace game
