/*
 * Holds the capsule's unscaled dimensions and axis; each setter stores its value before calling
 * ShapeChanged, so a shape() call made from there sees the new one.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis value) {
    axis_ = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.axis = axis_;
    return s;
}

}  // namespace engine
