#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
struct PhysicsEntry;

enum class ForceMode {
    Force,           // mass × distance / time², applied over the next step
    Acceleration,    // distance / time², applied over the next step whatever the mass
    Impulse,         // mass × distance / time, at once
    VelocityChange,  // distance / time, at once whatever the mass
};

// Axes a body may not move along or turn about (world axes), combined with |.
enum RigidbodyConstraints : unsigned {
    FreezeNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

enum class RigidbodyInterpolation { None, Interpolate };

// Moves its object by physics. The body's shape is the first collider on its own object; further
// colliders on the object or on children follow the object for contacts and ray casts but do not
// shape the body. A kinematic body is moved only by its transform, MovePosition and MoveRotation,
// and pushes dynamic bodies without being pushed.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // A body that detects no collisions has no contacts and no trigger contacts.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool value);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned value);
    // With Interpolate the transform is drawn between the last two steps instead of jumping.
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose at the next step: a kinematic body sweeps there and pushes what
    // is in the way; a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;  // binds the simulated body on its own and hands staged motion over

    void Apply();  // pushes the settings to the simulated body, if any

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    unsigned constraints_ = FreezeNone;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    // Held while no body is simulated (no collider yet); handed over when one is made.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    Vector3 pendingForce_{0.0f};
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;

    PhysicsWorld* world_ = nullptr;
    PhysicsEntry* entry_ = nullptr;  // the collider entry that carries the body
    btRigidBody* body_ = nullptr;
};

}  // namespace engine
