/*
 * Drives a rigidbody by setting its velocity and turning it toward its heading. MoveTo reduces a
 * destination to a unit direction and hands it to Move; Activate switches between holding the body
 * in place and letting it travel with its rotation locked against physics.
 */
#include "game/runner/CharacterMotor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicMaterial.h"

namespace game {

void CharacterMotor::Awake() {
    rb_ = Ref(gameObject()->GetComponent<Rigidbody>());
    col_ = Ref(gameObject()->GetComponent<CapsuleCollider>());
    if (rb_) {
        rb_->SetInterpolation(RigidbodyInterpolation::Interpolate);
        rb_->SetConstraints(FreezeAll);
    }
    // A material chosen for the collider stays; just the default one is replaced. With Multiply,
    // 0.1 against a surface of 0.6 leaves a friction of 0.06.
    if (col_ && col_->sharedMaterial() && col_->sharedMaterial()->name == PhysicMaterial::kDefaultName) {
        auto slick = std::make_shared<PhysicMaterial>("Frictionless");
        slick->dynamicFriction = 0.1f;
        slick->staticFriction = 0.1f;
        slick->bounciness = 0.0f;
        slick->frictionCombine = PhysicMaterial::Combine::Multiply;
        slick->bounceCombine = PhysicMaterial::Combine::Multiply;
        col_->SetSharedMaterial(std::move(slick));
    }
}

void CharacterMotor::Move(Vector3 input, float speed, float speedRotation) {
    if (!rb_) return;
    // The step length is part of the product, as the motor has always been tuned with it.
    rb_->SetVelocity(input * speed * Time::fixedDeltaTime());
    // A zero input sets the velocity to zero but gives no direction to look along, so the facing
    // stays.
    if (input == Vector3(0.0f)) return;
    Quaternion goal = Quat::LookRotation(input, Vec3::up);
    rb_->MoveRotation(Quat::Slerp(transform()->rotation(), goal, Time::fixedDeltaTime() * speedRotation));
}

bool CharacterMotor::MoveTo(Vector3 destination, float speed, float speedRotation, float stopDistance) {
    Vector3 d = destination - transform()->position();
    DistanceToTarget = Vec3::Magnitude(d);
    // Dividing by the distance gives unit length, so the speed does not depend on how far the
    // target is. Within stopDistance Move is not called and the velocity keeps its last value.
    if (DistanceToTarget > stopDistance) Move(d / DistanceToTarget, speed, speedRotation);
    return DistanceToTarget <= stopDistance;
}

void CharacterMotor::Activate(bool activate) {
    if (rb_) rb_->SetConstraints(activate ? FreezeRotation : FreezeAll);
}

}  // namespace game
