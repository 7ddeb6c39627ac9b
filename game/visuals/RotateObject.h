#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/foundation/Game.h"

namespace game {

// Spins its object about its local axes: `rotateVector` x `rotateSpeed` degrees per second.
class RotateObject : public Component {
public:
    float rotateSpeed = 0.0f;
    Vector3 rotateVector{0.0f, 0.0f, 1.0f};

    void Update() override;
};

}  // namespace game
