#pragma once
// The world's record of one registered collider. Internal to the physics facility.
#include <cstdint>
#include <memory>

#include "engine/physics/BulletBridge.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;

struct PhysicsEntry {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the attached body, if any
    bool carriesBody = false;        // `object` is the rigidbody's simulated body

    ColliderShape desc;
    Vector3 scale{1.0f};  // signed lossy scale the shape was built for
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when carriesBody
    float thinness = 0.0f;

    std::uint32_t serial = 0;
    std::size_t index = 0;
    int layer = 0;
    bool trigger = false;
    unsigned poseVersion = 0;  // of the transform, when its pose was last taken or written
    bool shapeDirty = false;

    btTransform detected;  // pose at the last contact detection: sweeps start here
    bool moved = false;    // queued in the world's movers
    bool awake = false;    // queued in the world's awake list
    bool touched = false;  // queued in the world's touched list: its pose or shape may have changed

    // Bodies: the last two simulated poses (interpolation) and the pose before the step (freezing).
    btTransform previous, current, beforeStep;
    bool simulated = false;  // the step moved it; its transform is written after the step

    btRigidBody* body() const { return carriesBody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

}  // namespace engine
