#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A minimal navigation agent: walks its object straight toward `destination` at `speed` units per
// second and stops there. There is no navigation mesh; levels are open ground.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float stoppingDistance = 0.0f;

    const Vector3& destination() const { return destination_; }
    void SetDestination(const Vector3& target) {
        destination_ = target;
        hasPath_ = true;
    }
    bool hasPath() const { return hasPath_; }

    void Update() override;

private:
    Vector3 destination_{0.0f};
    bool hasPath_ = false;
};

}  // namespace engine
