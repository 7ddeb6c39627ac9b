/*
 * Ties a collider's life to the physics world: enabling registers it, while disabling or
 * destroying unregisters it. Setters pass changes on only while world_ is set; before that the
 * values are just stored.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (world_) world_->FilterChanged(*this);
}

void Collider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = material ? std::move(material) : PhysicMaterial::Default();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object; a disabled body is passed over and the search goes on
    // upward.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

void Collider::ShapeChanged() {
    // An unregistered collider has nobody to tell.
    if (world_) world_->ShapeChanged(*this);
}

void Collider::OnEnable() {
    Engine::Current().Module<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
