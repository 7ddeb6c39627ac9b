#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; under non-uniform scale the largest axis scales the radius.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
