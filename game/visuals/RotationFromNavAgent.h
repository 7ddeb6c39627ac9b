#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/foundation/Game.h"

namespace game {

// Turns `rotationObject` toward where the agent of its object is heading.
class RotationFromNavAgent : public Component {
public:
    Ref<Transform> rotationObject;
    Ref<NavMeshAgent> agent;

    void Start() override;
    void Update() override;
};

}  // namespace game
