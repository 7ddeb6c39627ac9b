#pragma once
// Conversions between the engine's math and Bullet's, and collider shapes built for Bullet.
// Only the physics facility's own sources include this header.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

struct BuiltShape {
    std::unique_ptr<btConvexShape> shape;
    float thinness = 0.0f;  // smallest half extent: a move shorter than this cannot skip a contact
};

// `scale` is the absolute lossy scale of the collider's transform. Bad sizes are logged and clamped.
BuiltShape BuildShape(const ColliderShape& desc, const Vector3& scale, const Object* context);

// World pose of the shape: the transform's pose moved by the scaled center.
btTransform ShapePose(const Vector3& position, const Quaternion& rotation, const Vector3& scaledCenter);

}  // namespace engine::bullet
