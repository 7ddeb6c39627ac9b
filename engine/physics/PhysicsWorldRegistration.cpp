// Colliders and bodies coming into and leaving the world, and what Bullet is told about them.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace bullet;

namespace {

// Friction and bounce of a new solid contact, from both colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const PhysicMaterial& a = *EntryOf(w0->getCollisionObject())->collider->sharedMaterial();
    const PhysicMaterial& b = *EntryOf(w1->getCollisionObject())->collider->sharedMaterial();
    cp.m_combinedFriction = PhysicMaterial::CombineValues(a.dynamicFriction, a.frictionCombine,
                                                          b.dynamicFriction, b.frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::CombineValues(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
    return true;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : owner(owner) {
    filter.impl = this;
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Only objects marked active get their bounds refreshed: colliders that moved and awake bodies.
    dynamics.setForceUpdateAllAabbs(false);
    // A still collider stays in the broadphase's fixed tree. Bullet's default re-inserts a
    // hundredth of that tree's leaves every step to keep it in shape, a cost for every bill of
    // the track however far from any racer; KeepShallow rebuilds the tree as it grows instead.
    broadphase.m_fupdates = 0;
    dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    gContactAddedCallback = &CombineMaterials;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& [transform, watch] : watches)
        if (transform->poseWatcher() == watch.get()) transform->SetPoseWatcher(nullptr);
    for (auto& e : entries) {
        RemoveFromBullet(*e);
        e->collider->world_ = nullptr;
        e->collider->entry_ = nullptr;
        if (e->carriesBody) Unlink(*e);
    }
}

bool PhysicsWorld::Impl::ShouldPair(const PhysicsEntry& a, const PhysicsEntry& b) const {
    if (a.gameObject == b.gameObject) return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    if ((a.rigidbody && !a.rigidbody->detectCollisions()) ||
        (b.rigidbody && !b.rigidbody->detectCollisions()))
        return false;
    if (LayersIgnored(a.layer, b.layer)) return false;
    // Triggers without a body meet only while one of them is being moved: bills and gates
    // lying along a track are never tested against each other.
    if (a.trigger && b.trigger && !a.rigidbody && !b.rigidbody && !a.moved && !b.moved) return false;
    return a.trigger || b.trigger || IsDynamic(a) || IsDynamic(b);
}

Rigidbody* PhysicsWorld::Impl::FindBody(const Collider& c, const Rigidbody* excluded) {
    for (Transform* t = c.transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>();
            body && body != excluded && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

void PhysicsWorld::Impl::Register(Collider& c, const Rigidbody* excluded) {
    if (c.world_) return;
    auto owned = std::make_unique<PhysicsEntry>();
    PhysicsEntry& e = *owned;
    e.collider = &c;
    e.transform = c.transform();
    e.gameObject = c.gameObject();
    e.rigidbody = FindBody(c, excluded);
    e.carriesBody = e.rigidbody && e.rigidbody->gameObject() == e.gameObject && !e.rigidbody->entry_;
    e.trigger = c.isTrigger();
    e.layer = LayerOf(e);
    e.desc = c.shape();
    e.scale = e.transform->lossyScale();
    BuiltShape built = BuildShape(e.desc, glm::abs(e.scale), &c);
    e.thinness = built.thinness;
    e.shape = std::move(built.shape);
    btTransform pose = PoseFromTransform(e);
    if (e.carriesBody) {
        btRigidBody::btRigidBodyConstructionInfo info(e.rigidbody->mass(), nullptr, e.shape.get());
        e.object = std::make_unique<btRigidBody>(info);
    } else {
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
    }
    e.object->setUserPointer(&e);
    e.object->setWorldTransform(pose);
    e.detected = e.previous = e.current = e.beforeStep = pose;
    e.serial = ++serial;
    e.index = entries.size();
    c.world_ = &owner;
    c.entry_ = &e;
    entries.push_back(std::move(owned));
    SetFlags(e);
    if (e.carriesBody) {
        Link(e);
        bodies.push_back(&e);
        ApplyBody(e);  // adds it to the world
    } else {
        AddToBullet(e);
    }
    KeepShallow(broadphase.m_sets[0], newLeavesAtRebuild);
    WatchEntry(e);
    Wake(e);
}

void PhysicsWorld::Impl::Unregister(Collider& c) {
    PhysicsEntry* e = c.entry_;
    if (!e) return;
    contacts.Forget(e->serial);
    UnwatchEntry(*e);
    touched.Remove(*e);
    movers.Remove(*e);
    awake.Remove(*e);
    Rigidbody* handOver = nullptr;
    if (e->carriesBody) {
        std::erase(bodies, e);
        handOver = e->rigidbody;
        Unlink(*e);
    }
    RemoveFromBullet(*e);
    c.world_ = nullptr;
    c.entry_ = nullptr;
    std::size_t i = e->index;
    std::swap(entries[i], entries.back());
    entries[i]->index = i;
    entries.pop_back();
    // Another collider of the body's object takes the body over.
    if (handOver)
        for (auto& other : entries)
            if (other->rigidbody == handOver && other->gameObject == handOver->gameObject()) {
                Reregister(*other, nullptr);
                break;
            }
}

void PhysicsWorld::Impl::Reregister(PhysicsEntry& e, const Rigidbody* excluded) {
    Collider& c = *e.collider;
    Unregister(c);
    if (c.isActiveAndEnabled()) Register(c, excluded);
}

void PhysicsWorld::Impl::WatchEntry(PhysicsEntry& e) {
    auto& watch = watches[e.transform];
    if (!watch) {
        watch = std::make_unique<Watch>();
        watch->impl = this;
        e.transform->SetPoseWatcher(watch.get());
    }
    watch->entries.push_back(&e);
}

void PhysicsWorld::Impl::UnwatchEntry(PhysicsEntry& e) {
    auto it = watches.find(e.transform);
    if (it == watches.end()) return;
    std::erase(it->second->entries, &e);
    if (!it->second->entries.empty()) return;
    if (e.transform->poseWatcher() == it->second.get()) e.transform->SetPoseWatcher(nullptr);
    watches.erase(it);
}

// Colliders without a body are only in the broadphase, never in the world's list of objects:
// Bullet's per-step loops over that list (bounds, kinematic states, islands) then cost nothing
// for the bills and gates that lie still. Their bounds are set here when they move.
void PhysicsWorld::Impl::RemoveFromBullet(PhysicsEntry& e) {
    if (e.carriesBody) {
        dynamics.removeRigidBody(e.body());
    } else if (btBroadphaseProxy* proxy = e.object->getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        e.object->setBroadphaseHandle(nullptr);
    }
}

void PhysicsWorld::Impl::AddToBullet(PhysicsEntry& e) {
    if (e.carriesBody) {
        dynamics.addRigidBody(e.body());
        return;
    }
    btVector3 min, max;
    Bounds(e, min, max);
    e.object->setBroadphaseHandle(broadphase.createProxy(
        min, max, e.shape->getShapeType(), e.object.get(), btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, &dispatcher));
}

// Re-adding makes Bullet find the pairs again under the new filter; overlaps that still hold are
// not new, since their keys do not change.
void PhysicsWorld::Impl::Refilter(PhysicsEntry& e) {
    RemoveFromBullet(e);
    AddToBullet(e);
    Wake(e);
}

int PhysicsWorld::Impl::LayerOf(const PhysicsEntry& e) const {
    int layer = e.gameObject->layer();
    if (layer < 0 || layer >= Physics::kLayerCount) {
        Debug::LogError("Layer " + std::to_string(layer) + " of '" + e.gameObject->name +
                            "' is outside 0..31; its colliders use layer 0",
                        e.gameObject);
        return 0;
    }
    return layer;
}

void PhysicsWorld::Impl::SetFlags(PhysicsEntry& e) {
    int flags = e.object->getCollisionFlags() &
                ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    flags |= e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                       : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (!e.carriesBody) flags |= btCollisionObject::CF_STATIC_OBJECT;
    e.object->setCollisionFlags(flags);
}

void PhysicsWorld::Impl::Link(PhysicsEntry& e) {
    Rigidbody& rb = *e.rigidbody;
    rb.world_ = &owner;
    rb.entry_ = &e;
    rb.body_ = e.body();
    btRigidBody* body = e.body();
    body->setLinearVelocity(ToBt(rb.velocity_));
    body->setAngularVelocity(ToBt(rb.angularVelocity_));
    body->applyCentralForce(ToBt(rb.pendingForce_));
    rb.pendingForce_ = Vector3(0.0f);
}

void PhysicsWorld::Impl::Unlink(PhysicsEntry& e) {
    Rigidbody& rb = *e.rigidbody;
    rb.velocity_ = ToVec(e.body()->getLinearVelocity());
    rb.angularVelocity_ = ToVec(e.body()->getAngularVelocity());
    rb.world_ = nullptr;
    rb.entry_ = nullptr;
    rb.body_ = nullptr;
}

// Mass, kinematic state, gravity and constraints of the body; (re)adds it to the world.
void PhysicsWorld::Impl::ApplyBody(PhysicsEntry& e) {
    Rigidbody& rb = *e.rigidbody;
    btRigidBody* body = e.body();
    if (body->isInWorld()) dynamics.removeRigidBody(body);
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb.isKinematic()) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        e.shape->calculateLocalInertia(rb.mass(), inertia);
        body->setCollisionFlags(flags);
        body->setMassProps(rb.mass(), inertia);
        body->updateInertiaTensor();
    }
    unsigned c = rb.constraints();
    body->setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body->setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    body->setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    dynamics.addRigidBody(body);
    body->setGravity(rb.useGravity() && !rb.isKinematic() ? dynamics.getGravity() : btVector3(0, 0, 0));
    if (!rb.isKinematic()) body->activate(true);
    Wake(e);
}

}  // namespace engine
