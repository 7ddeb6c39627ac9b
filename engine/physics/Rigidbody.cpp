/*
 * Stores a body's settings and motion, and passes them to Bullet once a simulated body exists.
 * Setting changes go through Apply to the world, while velocity, force and move calls branch on
 * body_. With a body they act on Bullet or queue a target pose; without one, velocities and forces
 * wait in members and moves go straight to the transform. Nothing here assigns world_ or body_, so
 * both are tested before use.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace bullet;

namespace {
// Zeroes the components whose axis is frozen. firstAxisFlag is the X flag of the position or
// rotation group, and the shifts reach Y and Z because the flags are consecutive bits. With
// FreezePositionY (4) and first flag 2, (3, 5, 1) becomes (3, 0, 1).
Vector3 Masked(const Vector3& v, unsigned constraints, unsigned firstAxisFlag) {
    return Vector3(constraints & firstAxisFlag ? 0.0f : v.x, constraints & (firstAxisFlag << 1) ? 0.0f : v.y,
                   constraints & (firstAxisFlag << 2) ? 0.0f : v.z);
}
}  // namespace

Rigidbody::~Rigidbody() {
    // Destruction can come when no engine is current, so that is checked before asking for the
    // module.
    if (Engine::HasCurrent())
        if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->BodyDisabled(*this);
}

void Rigidbody::OnEnable() {
    Engine::Current().Module<PhysicsWorld>().BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->BodyDisabled(*this);
}

void Rigidbody::Apply() {
    if (world_) world_->BodySettingsChanged(*this);
}

void Rigidbody::SetMass(float value) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives;
    // AddForce divides by this mass.
    if (!(value > 0.0f)) {
        Debug::LogError("Rigidbody mass must be greater than 0; keeping " + std::to_string(mass_), this);
        return;
    }
    mass_ = value;
    Apply();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    Apply();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    Apply();
}

void Rigidbody::SetDetectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    Apply();  // re-adding the body makes Bullet filter its pairs again
}

void Rigidbody::SetConstraints(unsigned value) {
    // Drops bits outside the six axis flags: FreezeAll is 126, so 129 is stored as 0.
    constraints_ = value & FreezeAll;
    Apply();
}

Vector3 Rigidbody::velocity() const {
    return body_ ? ToVec(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    Vector3 v = Masked(value, constraints_, FreezePositionX);
    if (!body_) {
        velocity_ = v;
        return;
    }
    // A kinematic body ignores the call, but without a body the value above is held even if
    // kinematic.
    if (isKinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so it is activated explicitly.
    body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? ToVec(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    Vector3 w = Masked(value, constraints_, FreezeRotationX);
    if (!body_) {
        angularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    if (!body_) {  // kept until a collider gives the body a shape
        switch (mode) {
            case ForceMode::Force:
                pendingForce_ += force;
                break;
            case ForceMode::Acceleration:
                // Uses the mass at the time of the call; a later SetMass does not rescale what is
                // already pending.
                pendingForce_ += force * mass_;
                break;
            case ForceMode::Impulse:
                // An impulse becomes a velocity at once: 6 on a mass of 2 adds 3.
                velocity_ += Masked(force / mass_, constraints_, FreezePositionX);
                break;
            case ForceMode::VelocityChange:
                velocity_ += Masked(force, constraints_, FreezePositionX);
                break;
        }
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides forces by mass, so multiplying first cancels it: 5 on mass 2 is sent
            // as 10.
            body_->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves;
            // setLinearVelocity does not, so it is multiplied in here per axis.
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force) * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (body_)
        movePosition_ = position;
    else if (transform())
        transform()->SetPosition(position);  // nothing simulated: just place it
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (body_)
        moveRotation_ = rotation;
    else if (transform())
        transform()->SetRotation(rotation);
}

}  // namespace engine
