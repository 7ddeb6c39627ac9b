#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, along the object's axes.
class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value);

    ColliderShape shape() const override;

private:
    Vector3 size_{1.0f};
};

}  // namespace engine
