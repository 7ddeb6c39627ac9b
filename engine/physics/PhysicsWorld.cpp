/*
 * Forwards calls on the world to its Impl, checks their arguments, and turns what colliders and
 * bodies report into work on their entries. A fixed step simulates first and delivers contacts
 * afterwards, so trigger handlers run once Bullet is done. Shape and layer pair changes are only
 * queued, while filter and body changes re-add or re-register the collider at once. A raycast
 * brings queued moves into Bullet before it tests anything.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace bullet;

namespace {

struct RayCollector final : btCollisionWorld::ClosestRayResultCallback {
    std::uint32_t mask;
    bool hitTriggers;
    RayCollector(const btVector3& from, const btVector3& to, std::uint32_t m, bool t)
        : ClosestRayResultCallback(from, to), mask(m), hitTriggers(t) {}
    // Replaces Bullet's own group test, so only the layer mask and the trigger choice decide: a
    // mask of 8 (1 << 3) accepts layer 3 alone.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = EntryOf(proxy);
        return (mask & (1u << e->layer)) && (hitTriggers || !e->trigger);
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep() {
    Simulate();
    DeliverContacts();
}

void PhysicsWorld::Simulate() {
    impl_->Simulate();
}
void PhysicsWorld::DeliverContacts() {
    impl_->Deliver();
}

void PhysicsWorld::Tick() {
    if (!impl_->bodies.empty()) impl_->Interpolate(Engine::Current().fixedStepFraction());
}

void PhysicsWorld::Register(Collider& collider) {
    impl_->Register(collider, nullptr);
}
void PhysicsWorld::Unregister(Collider& collider) {
    impl_->Unregister(collider);
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (!collider.entry_) return;
    collider.entry_->shapeDirty = true;
    impl_->touched.Push(*collider.entry_);
}

void PhysicsWorld::FilterChanged(Collider& collider) {
    PhysicsEntry* e = collider.entry_;
    if (!e) return;
    // Stored first, because SetFlags and the pair filter that Refilter runs again both read it.
    e->trigger = collider.isTrigger();
    impl_->SetFlags(*e);
    impl_->Refilter(*e);
}

void PhysicsWorld::BodyEnabled(Rigidbody& body) {
    std::vector<PhysicsEntry*> rebind;
    // Only colliders whose nearest enabled body is now a different one are rebound; those under a
    // closer body keep it.
    for (Collider* c : body.gameObject()->GetComponentsInChildren<Collider>())
        if (c->entry_ && c->entry_->rigidbody != Impl::FindBody(*c, nullptr)) rebind.push_back(c->entry_);
    for (PhysicsEntry* e : rebind) impl_->Reregister(*e, nullptr);
}

void PhysicsWorld::BodyDisabled(Rigidbody& body) {
    // Colliders are gathered, not entries: re-registering replaces an entry, and the hand-over in
    // Unregister can replace that of another collider of the same body.
    std::vector<Collider*> rebind;
    for (auto& e : impl_->entries)
        if (e->rigidbody == &body) rebind.push_back(e->collider);
    for (Collider* c : rebind)
        if (c->entry_) impl_->Reregister(*c->entry_, &body);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    if (body.entry_) impl_->ApplyBody(*body.entry_);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    Vector3 dir = Vec3::Normalized(direction);
    if (dir == Vec3::zero) {
        Debug::LogError("Physics::Raycast: the direction is zero; nothing can be hit");
        return std::nullopt;
    }
    // Written as a negation so that NaN is turned away along with zero and negative distances.
    if (!(maxDistance > 0.0f)) return std::nullopt;
    constexpr float kFar = 1e6f;  // "no limit": Bullet needs an end point
    float length = std::min(maxDistance, kFar);
    // Sync comes first because it can move objects; their bounds must be refreshed after that for
    // the ray to find them.
    impl_->Sync();
    impl_->dynamics.updateAabbs();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector ray(from, to, layerMask, triggers == QueryTriggerInteraction::Collide);
    impl_->dynamics.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.point = ToVec(ray.m_hitPointWorld);
    hit.normal = Vec3::Normalized(ToVec(ray.m_hitNormalWorld));
    // The fraction is of the clamped length: 0.25 of a 50 unit ray is 12.5, whereas an infinite
    // maxDistance would give infinity.
    hit.distance = ray.m_closestHitFraction * length;
    hit.collider = EntryOf(ray.m_collisionObject)->collider;
    return hit;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Physics::kLayerCount || b < 0 || b >= Physics::kLayerCount) {
        Debug::LogError("Physics::IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                        std::to_string(b) + " must both be in 0..31");
        return;
    }
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    // LayersIgnored reads a single row, so both must agree: for layers 2 and 5, row 2 gets bit 5
    // and row 5 gets bit 2.
    auto set = [&m = impl_->ignore, ignore](int row, int column) {
        if (ignore)
            m[row] |= 1u << column;
        else
            m[row] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
    impl_->changedPairs.emplace_back(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= Physics::kLayerCount || b < 0 || b >= Physics::kLayerCount) return false;
    return impl_->LayersIgnored(a, b);
}

Vector3 PhysicsWorld::gravity() const {
    return ToVec(impl_->dynamics.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    impl_->dynamics.setGravity(ToBt(value));
    // Bullet's setGravity passes over sleeping bodies, so each dynamic body using gravity is set
    // here and woken to feel the change.
    for (PhysicsEntry* e : impl_->bodies)
        if (e->rigidbody->useGravity() && IsDynamic(*e)) {
            e->body()->setGravity(ToBt(value));
            e->body()->activate(true);
        }
}

void PhysicsWorld::SetMaxSweepDistance(float units) {
    // The negation also refuses NaN; 0 and infinity are accepted.
    if (!(units >= 0.0f)) {
        Debug::LogError("Physics::SetMaxSweepDistance: the distance must be 0 or more");
        return;
    }
    maxSweepDistance_ = units;
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->entries.size();
}
// Counts the pairs of the last committed step, less those of colliders unregistered since.
std::size_t PhysicsWorld::overlappingPairCount() const {
    return impl_->contacts.size();
}

}  // namespace engine
