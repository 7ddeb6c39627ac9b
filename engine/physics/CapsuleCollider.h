#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along one of the object's axes; `height` is end to end (a height
// below twice the radius makes a sphere). The axis' scale scales the height, the larger of the
// other two the radius.
class CapsuleCollider final : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    Axis direction() const { return axis_; }
    void SetDirection(Axis value);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Y;
};

}  // namespace engine
