/*
 * Runs a Bullet world for the engine's colliders: it mirrors each registered collider as an entry
 * with a Bullet object, steps the simulation, writes body poses back to transforms and reports
 * triggers touched. Moves, shape changes and layer changes are queued, and Sync applies them
 * before a step or a ray test. A step runs Sync, the sweep of moved colliders, Bullet's own step,
 * overlap collection and write-back, in that order; the resulting pairs wait until Deliver calls
 * the handlers. Colliders, Bullet's user pointers and several work queues all point at the
 * entries, so Unregister has to clear every such pointer.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentHook.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/ContactSet.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace bullet;

namespace {

// Relies on Register having stored the entry as the object's user pointer before the object enters
// the broadphase.
PhysicsEntry* EntryOf(const btCollisionObject* object) {
    return static_cast<PhysicsEntry*>(object->getUserPointer());
}
PhysicsEntry* EntryOf(const btBroadphaseProxy* proxy) {
    return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// A collider attached to a body on a parent object does not count as dynamic; only the entry whose
// own Bullet object is the body does.
bool IsDynamic(const PhysicsEntry& e) {
    return e.carriesBody && !e.rigidbody->isKinematic();
}

Vector3 Abs(const Vector3& v) {
    return glm::abs(v);
}

// Friction and bounce of a new solid contact, from both colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const PhysicMaterial& a = *EntryOf(w0->getCollisionObject())->collider->sharedMaterial();
    const PhysicMaterial& b = *EntryOf(w1->getCollisionObject())->collider->sharedMaterial();
    // Bullet has already filled both fields from its own per-object coefficients, which are not
    // set here, so the material values replace them.
    cp.m_combinedFriction = PhysicMaterial::CombineValues(a.dynamicFriction, a.frictionCombine,
                                                          b.dynamicFriction, b.frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::CombineValues(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
    return true;
}

// The number of ancestors: 0 for a root, 2 for a grandchild.
int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Parents before children, so a child's world pose is written against its parent's new one.
void SortByDepth(std::vector<PhysicsEntry*>& list) {
    // The sort is stable, so bodies at equal depth keep their registration order and the writes
    // happen in the same order each step.
    std::stable_sort(list.begin(), list.end(), [](const PhysicsEntry* a, const PhysicsEntry* b) {
        return Depth(a->transform) < Depth(b->transform);
    });
}

}  // namespace

struct PhysicsWorld::Impl {
    // Once this callback is set, Bullet asks it in place of its own group and mask test. The
    // answer is taken when a pair is formed and an existing pair is not asked about again, which
    // is why a change of layer or trigger state has to go through Refilter.
    struct PairFilter final : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldPair(*EntryOf(p0), *EntryOf(p1));
        }
    };

    // Every trigger a moving collider touches on its way, not only the first. The candidates come
    // from a box test of the swept bounds, which is much cheaper in the tree than a ray test.
    struct SweepCollector final : btCollisionWorld::ConvexResultCallback, btBroadphaseAabbCallback {
        Impl* impl;
        PhysicsEntry* mover;
        std::vector<btCollisionObject*> candidates;
        SweepCollector(Impl* i, PhysicsEntry* m) : impl(i), mover(m) {}
        bool process(const btBroadphaseProxy* proxy) override {
            PhysicsEntry* other = EntryOf(proxy);
            // Solid pairs are left to the solver; a sweep only looks for pairs with at least one
            // trigger. ShouldPair still sees the mover's moved flag here, because SweepMovers
            // clears it after the sweep.
            if (other != mover && (mover->trigger || other->trigger) && impl->ShouldPair(*mover, *other))
                candidates.push_back(other->object.get());
            return true;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool) override {
            PhysicsEntry* other = EntryOf(hit.m_hitCollisionObject);
            // Recorded like an ordinary overlap, so a trigger crossed in full between two
            // detections is reported even though the shapes are apart at both ends.
            impl->contacts.Add(mover->serial, mover->collider, other->serial, other->collider);
            return m_closestHitFraction;  // unchanged: keep collecting along the whole path
        }
        // Takes the union of the bounds at both ends: a shape reaching 1 unit each way that moves
        // from x = 0 to x = 10 is tested with a box from -1 to 11. The box test fills the
        // candidates through process, and only these get the exact convex cast.
        void Sweep(const btTransform& from, const btTransform& to) {
            btVector3 min0, max0, min1, max1;
            mover->shape->getAabb(from, min0, max0);
            mover->shape->getAabb(to, min1, max1);
            min0.setMin(min1);
            max0.setMax(max1);
            impl->broadphase.aabbTest(min0, max0, *this);
            for (btCollisionObject* other : candidates)
                btCollisionWorld::objectQuerySingle(mover->shape.get(), from, to, other,
                                                    other->getCollisionShape(), other->getWorldTransform(),
                                                    *this, 0.0f);
        }
    };

    struct RayCollector final : btCollisionWorld::ClosestRayResultCallback {
        std::uint32_t mask;
        bool hitTriggers;
        RayCollector(const btVector3& from, const btVector3& to, std::uint32_t m, bool t)
            : ClosestRayResultCallback(from, to), mask(m), hitTriggers(t) {}
        // Asked before the exact shape test, so a rejected collider can't hide one behind it. A
        // mask of 5 admits layers 0 and 2; layer 3 gives 8 & 5 = 0 and is passed over. The shift
        // is defined because LayerOf keeps layers within 0..31.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsEntry* e = EntryOf(proxy);
            return (mask & (1u << e->layer)) && (hitTriggers || !e->trigger);
        }
    };

    // The colliders of one transform, told of its moves so that a still collider is never looked at.
    struct Watch final : PoseWatcher {
        Impl* impl = nullptr;
        // Several colliders can sit on one transform, which has a single watcher, so a move is
        // passed on to each of them.
        std::vector<PhysicsEntry*> entries;
        // Only queues the entries. The pose is read at the next Sync, so many moves between two
        // steps cost one update.
        void PoseChanged(Transform&) override {
            for (PhysicsEntry* e : entries) impl->Touch(*e);
        }
    };

    // The flag keeps an entry in the queue at most once, and tells Unregister whether the queue
    // has to be searched.
    void Touch(PhysicsEntry& e) {
        if (e.touched) return;
        e.touched = true;
        touched.push_back(&e);
    }

    void WatchEntry(PhysicsEntry& e) {
        auto& watch = watches[e.transform];
        if (!watch) {
            // The map owns the watch through a pointer, so the address given to the transform
            // stays valid when the map rehashes.
            watch = std::make_unique<Watch>();
            watch->impl = this;
            e.transform->SetPoseWatcher(watch.get());
        }
        watch->entries.push_back(&e);
    }

    void UnwatchEntry(PhysicsEntry& e) {
        auto it = watches.find(e.transform);
        if (it == watches.end()) return;
        std::erase(it->second->entries, &e);
        if (!it->second->entries.empty()) return;
        // The transform must let go of the watch before the erase below frees it. A different
        // watcher set in the meantime is left in place.
        if (e.transform->poseWatcher() == it->second.get()) e.transform->SetPoseWatcher(nullptr);
        watches.erase(it);
    }

    explicit Impl(PhysicsWorld& owner) : owner(owner) {
        // Has to be set before the first proxy is created, because the filter reaches ShouldPair
        // through it.
        filter.impl = this;
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        // Only objects marked active get their bounds refreshed: colliders that moved and awake bodies.
        dynamics.setForceUpdateAllAabbs(false);
        dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // This is a global of Bullet, shared by all worlds in the process. CombineMaterials holds
        // no state and finds the entries through the objects, so it serves any number of them.
        gContactAddedCallback = &CombineMaterials;
    }

    // The entries are declared after the Bullet world and so are destroyed before it; each object
    // must leave Bullet here or the world would be left with dangling pointers. Colliders and
    // bodies can outlive the world, so their links back are cleared and bodies get their
    // velocities back through Unlink.
    ~Impl() {
        for (auto& [transform, watch] : watches)
            if (transform->poseWatcher() == watch.get()) transform->SetPoseWatcher(nullptr);
        for (auto& e : entries) {
            RemoveFromBullet(*e);
            e->collider->world_ = nullptr;
            e->collider->entry_ = nullptr;
            if (e->carriesBody) Unlink(*e);
        }
    }

    // Bit b of row a. IgnoreLayerCollision writes both rows, so the order of the arguments does
    // not matter; both must be in 0..31.
    bool LayersIgnored(int a, int b) const { return (ignore[a] >> b) & 1u; }

    bool ShouldPair(const PhysicsEntry& a, const PhysicsEntry& b) const {
        if (a.gameObject == b.gameObject) return false;
        // Colliders of one body don't meet each other. The null test comes first because two
        // colliders without a body would otherwise count as sharing one.
        if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
        // Turning detection off on either body drops all its pairs, those with triggers included.
        if ((a.rigidbody && !a.rigidbody->detectCollisions()) ||
            (b.rigidbody && !b.rigidbody->detectCollisions()))
            return false;
        if (LayersIgnored(a.layer, b.layer)) return false;
        // Triggers without a body meet only while one of them is being moved: bills and gates
        // lying along a track are never tested against each other.
        if (a.trigger && b.trigger && !a.rigidbody && !b.rigidbody && !a.moved && !b.moved) return false;
        // A trigger can meet anything that got this far, but two solids need a dynamic body
        // between them: a kinematic platform and a still wall form no pair, since neither can be
        // pushed.
        return a.trigger || b.trigger || IsDynamic(a) || IsDynamic(b);
    }

    // ---- registration ----

    static Rigidbody* FindBody(const Collider& c, const Rigidbody* excluded) {
        // Walks from the collider's own object upwards, so the nearest enabled body wins over one
        // further up. The excluded body is passed over even if it still reports itself enabled.
        for (Transform* t = c.transform(); t; t = t->parent())
            if (auto* body = t->gameObject()->GetComponent<Rigidbody>();
                body && body != excluded && body->isActiveAndEnabled())
                return body;
        return nullptr;
    }

    // Builds the complete entry before Bullet sees it: shape and pose first, then the object, the
    // links, the flags, and last the insertion into the world, which already calls ShouldPair on
    // this entry.
    void Register(Collider& c, const Rigidbody* excluded) {
        if (c.world_) return;
        auto owned = std::make_unique<PhysicsEntry>();
        PhysicsEntry& e = *owned;
        e.collider = &c;
        e.transform = c.transform();
        e.gameObject = c.gameObject();
        e.rigidbody = FindBody(c, excluded);
        // One collider on the body's own object carries the simulated body. Further colliders on
        // that object find entry_ already set and become plain objects attached to it.
        e.carriesBody = e.rigidbody && e.rigidbody->gameObject() == e.gameObject && !e.rigidbody->entry_;
        e.trigger = c.isTrigger();
        e.layer = LayerOf(e);
        e.desc = c.shape();
        e.scale = e.transform->lossyScale();
        // The shape is built from the size of the scale alone, while the signed scale is kept for
        // the centre: a scale of -2 on x builds with 2, and a centre at 0.5 shifts by -1.
        BuiltShape built = BuildShape(e.desc, Abs(e.scale), &c);
        e.thinness = built.thinness;
        e.shape = std::move(built.shape);
        // Needs desc and scale from above, since the centre offset is part of the pose.
        btTransform pose = PoseFromTransform(e);
        if (e.carriesBody) {
            // There is no motion state, so Bullet doesn't write poses to transforms by itself;
            // WriteBodies reads them from the body.
            btRigidBody::btRigidBodyConstructionInfo info(e.rigidbody->mass(), nullptr, e.shape.get());
            e.object = std::make_unique<btRigidBody>(info);
        } else {
            e.object = std::make_unique<btCollisionObject>();
            e.object->setCollisionShape(e.shape.get());
        }
        e.object->setUserPointer(&e);
        e.object->setWorldTransform(pose);
        // All histories start at the same pose; otherwise the first sweep or interpolation would
        // start at a place the collider has never been.
        e.detected = e.previous = e.current = e.beforeStep = pose;
        // A collider that is registered again gets a new number, so contacts recorded under the
        // old one are not taken for its own.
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
        // A new proxy goes into the first tree, so loading many colliders in a row is kept in
        // check here, without waiting for a step.
        KeepShallow(broadphase.m_sets[0], newLeavesAtRebuild);
        WatchEntry(e);
        Wake(e);
    }

    // Takes the entry out of everything that points at it and only then frees it. Does nothing for
    // a collider that is not registered.
    void Unregister(Collider& c) {
        PhysicsEntry* e = c.entry_;
        if (!e) return;
        contacts.Forget(e->serial);
        UnwatchEntry(*e);
        // The three flags mirror membership of the queues, so a queue is only searched when the
        // entry is in it.
        if (e->touched) std::erase(touched, e);
        if (e->moved) std::erase(movers, e);
        if (e->awake) std::erase(awake, e);
        Rigidbody* handOver = nullptr;
        if (e->carriesBody) {
            std::erase(bodies, e);
            // Copied now because the entry is gone by the time the body is handed over.
            handOver = e->rigidbody;
            Unlink(*e);
        }
        RemoveFromBullet(*e);
        c.world_ = nullptr;
        c.entry_ = nullptr;
        std::size_t i = e->index;
        // Fills the gap with the last entry, so removal moves no others: with five entries,
        // removing index 1 puts entry 4 there. Its index has to follow, or its own removal would
        // take out the wrong entry.
        std::swap(entries[i], entries.back());
        entries[i]->index = i;
        entries.pop_back();
        // Another collider of the body's object takes the body over.
        if (handOver)
            for (auto& other : entries)
                if (other->rigidbody == handOver && other->gameObject == handOver->gameObject()) {
                    // The search has to stop here, because registering again changes the list
                    // being walked. The new carrier continues at the old speed: Unlink saved the
                    // velocities in the Rigidbody and Link loads them.
                    Reregister(*other, nullptr);
                    break;
                }
    }

    void Reregister(PhysicsEntry& e, const Rigidbody* excluded) {
        // Fetched first, because Unregister frees the entry that the parameter refers to.
        Collider& c = *e.collider;
        Unregister(c);
        if (c.isActiveAndEnabled()) Register(c, excluded);
    }

    // Colliders without a body are only in the broadphase, never in the world's list of objects:
    // Bullet's per-step loops over that list (bounds, kinematic states, islands) then cost nothing
    // for the bills and gates that lie still. Their bounds are set here when they move.
    void RemoveFromBullet(PhysicsEntry& e) {
        if (e.carriesBody) {
            dynamics.removeRigidBody(e.body());
        } else if (btBroadphaseProxy* proxy = e.object->getBroadphaseHandle()) {
            // Frees the collision algorithms and contact manifolds kept for the proxy's pairs
            // while the proxy still exists.
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
            broadphase.destroyProxy(proxy, &dispatcher);
            // An empty handle marks the object as outside the broadphase, so a second removal does
            // nothing.
            e.object->setBroadphaseHandle(nullptr);
        }
    }

    void AddToBullet(PhysicsEntry& e) {
        if (e.carriesBody) {
            dynamics.addRigidBody(e.body());
            return;
        }
        btVector3 min, max;
        Bounds(e, min, max);
        // The filter groups have no say in what pairs up, because PairFilter answers instead.
        e.object->setBroadphaseHandle(broadphase.createProxy(
            min, max, e.shape->getShapeType(), e.object.get(), btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, &dispatcher));
    }

    // The bounds Bullet itself gives an object: the shape's, grown by the contact threshold.
    static void Bounds(const PhysicsEntry& e, btVector3& min, btVector3& max) {
        e.shape->getAabb(e.object->getWorldTransform(), min, max);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        min -= threshold;
        max += threshold;
    }

    // The object's world transform must be set before this call, since the bounds are computed
    // from it, and the object must already have a proxy.
    void MoveProxy(PhysicsEntry& e) {
        btVector3 min, max;
        Bounds(e, min, max);
        broadphase.setAabb(e.object->getBroadphaseHandle(), min, max, &dispatcher);
    }

    // Re-adding makes Bullet find the pairs again under the new filter; overlaps that still hold are
    // not new, since their keys do not change.
    void Refilter(PhysicsEntry& e) {
        RemoveFromBullet(e);
        AddToBullet(e);
        // Bullet skips a pair when both objects are inactive, so without this the new pairs of a
        // still collider would not be tested.
        Wake(e);
    }

    int LayerOf(const PhysicsEntry& e) const {
        int layer = e.gameObject->layer();
        if (layer < 0 || layer >= Physics::kLayerCount) {
            Debug::LogError("Layer " + std::to_string(layer) + " of '" + e.gameObject->name +
                                "' is outside 0..31; its colliders use layer 0",
                            e.gameObject);
            // Falling back to a valid layer keeps the bit shifts and the per-layer arrays in
            // range.
            return 0;
        }
        return layer;
    }

    void SetFlags(PhysicsEntry& e) {
        // Both flags are cleared first because the trigger state can change in either direction. A
        // trigger still gets contact manifolds, which CollectOverlaps reads, but the solver
        // applies no forces for them.
        int flags = e.object->getCollisionFlags() & ~(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                                      btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        flags |= e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                           : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (!e.carriesBody) flags |= btCollisionObject::CF_STATIC_OBJECT;
        e.object->setCollisionFlags(flags);
    }

    void Link(PhysicsEntry& e) {
        Rigidbody& rb = *e.rigidbody;
        rb.world_ = &owner;
        rb.entry_ = &e;
        rb.body_ = e.body();
        btRigidBody* body = e.body();
        // Velocities set while no Bullet body existed, or saved by the previous carrier, take
        // effect here.
        body->setLinearVelocity(ToBt(rb.velocity_));
        body->setAngularVelocity(ToBt(rb.angularVelocity_));
        body->applyCentralForce(ToBt(rb.pendingForce_));
        // Cleared so that the same force is not applied again when the body is next linked.
        rb.pendingForce_ = Vector3(0.0f);
    }

    void Unlink(PhysicsEntry& e) {
        Rigidbody& rb = *e.rigidbody;
        // Must run while the Bullet body still exists. The Rigidbody then holds the velocities
        // itself until another entry links to it.
        rb.velocity_ = ToVec(e.body()->getLinearVelocity());
        rb.angularVelocity_ = ToVec(e.body()->getAngularVelocity());
        rb.world_ = nullptr;
        rb.entry_ = nullptr;
        rb.body_ = nullptr;
    }

    // Mass, kinematic state, gravity and constraints of the body; (re)adds it to the world.
    void ApplyBody(PhysicsEntry& e) {
        Rigidbody& rb = *e.rigidbody;
        btRigidBody* body = e.body();
        // Bullet decides how to treat a body from its flags at the moment it is added, so they may
        // only change while it is outside the world.
        if (body->isInWorld()) dynamics.removeRigidBody(body);
        int flags = body->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (rb.isKinematic()) {
            // Zero mass means infinite mass to Bullet: neither forces nor impulses move a
            // kinematic body.
            body->setMassProps(0.0f, btVector3(0, 0, 0));
            body->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // The inertia depends on both mass and shape, which is why Reshape also ends up here.
            e.shape->calculateLocalInertia(rb.mass(), inertia);
            body->setCollisionFlags(flags);
            body->setMassProps(rb.mass(), inertia);
            body->updateInertiaTensor();
        }
        unsigned c = rb.constraints();
        // A factor of 0 removes an axis from the solver's work: FreezePositionY alone gives (1, 0,
        // 1).
        body->setLinearFactor(
            btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        body->setAngularFactor(
            btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
        // The factors act on new impulses only, so speed already present on a frozen axis is taken
        // out here: (3, -2, 0) with y frozen becomes (3, 0, 0).
        body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
        body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
        // Set before the add, because addRigidBody gives the world's gravity to a dynamic body
        // without this flag.
        body->setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
        dynamics.addRigidBody(body);
        // Writes zero for a body without gravity, which also clears the value it had before the
        // setting changed.
        body->setGravity(rb.useGravity() && !rb.isKinematic() ? dynamics.getGravity() : btVector3(0, 0, 0));
        if (!rb.isKinematic()) body->activate(true);
        // Has to follow the add, since addRigidBody puts a body flagged static to sleep, and
        // kinematic bodies carry that flag too.
        Wake(e);
    }

    // ---- sync ----

    btTransform PoseFromTransform(PhysicsEntry& e) {
        // Records the version of the pose it takes, so Sync can tell a later move from one that
        // Bullet already knows.
        Vector3 position = e.transform->position();
        Quaternion rotation = e.transform->rotation();
        e.poseVersion = e.transform->poseVersion();  // read after the pose, which refreshes it
        return ShapePose(position, rotation, e.desc.center * e.scale);
    }

    void Wake(PhysicsEntry& e) {
        if (IsDynamic(e)) return;  // Bullet keeps dynamic bodies awake and asleep itself
        if (!e.awake) {
            e.awake = true;
            awake.push_back(&e);
        }
        // Simulate leaves these objects in DISABLE_SIMULATION, a state that the ordinary
        // setActivationState does not override.
        e.object->forceActivationState(ACTIVE_TAG);
    }

    // The flag also lets ShouldPair accept two triggers without bodies, so it has to be set before
    // their pairs are looked for.
    void MarkMoved(PhysicsEntry& e) {
        if (e.moved) return;
        e.moved = true;
        movers.push_back(&e);
    }

    void Reshape(PhysicsEntry& e) {
        e.shapeDirty = false;
        e.desc = e.collider->shape();
        e.scale = e.transform->lossyScale();
        BuiltShape built = BuildShape(e.desc, Abs(e.scale), e.collider);
        // The object is switched to the new shape while the old one is still alive; the old shape
        // is freed only by the assignment to e.shape below.
        e.object->setCollisionShape(built.shape.get());
        // Pair algorithms were made for the old shape.
        if (e.object->getBroadphaseHandle())
            dynamics.getPairCache()->cleanProxyFromPairs(e.object->getBroadphaseHandle(), &dispatcher);
        e.shape = std::move(built.shape);
        e.thinness = built.thinness;
        // Comes after the new shape is stored, because ApplyBody computes the inertia from it.
        if (e.carriesBody) ApplyBody(e);
        Wake(e);
    }

    // Brings Bullet in line with transforms, layers, shapes and pending body moves.
    void Sync() {
        if (!changedPairs.empty()) {
            // A changed pair of layers gains or loses pairs only between their colliders: refiltering
            // the smaller side finds them all.
            std::array<std::size_t, Physics::kLayerCount> count{};
            for (auto& e : entries) ++count[static_cast<std::size_t>(e->layer)];
            std::uint32_t layers = 0;
            // With 200 colliders on layer 3 and 4 on layer 7, a change between the two refilters
            // only the 4 on layer 7. The bits also merge several changed pairs, so a collider is
            // refiltered once.
            for (auto [a, b] : changedPairs) layers |= 1u << (count[a] <= count[b] ? a : b);
            changedPairs.clear();
            for (auto& e : entries)
                if ((layers >> e->layer) & 1u) Refilter(*e);
        }
        // The version is compared first, so the walk over all entries happens only after some
        // object's layer has changed.
        if (layersSeen != GameObject::layerVersion()) {
            layersSeen = GameObject::layerVersion();
            for (auto& e : entries)
                if (e->gameObject->layer() != e->layer) {
                    e->layer = LayerOf(*e);
                    Refilter(*e);
                }
        }
        // Only colliders whose transforms were told of a move, or whose shape changed: the still
        // ones cost nothing here.
        std::vector<PhysicsEntry*> batch;
        // The queue is emptied by the swap, and each flag is cleared as its entry is handled, so a
        // later move queues the entry afresh.
        batch.swap(touched);
        // In the order of the entries, as a walk over all of them would take them.
        std::sort(batch.begin(), batch.end(),
                  [](const PhysicsEntry* a, const PhysicsEntry* b) { return a->index < b->index; });
        for (PhysicsEntry* ep : batch) {
            PhysicsEntry& e = *ep;
            e.touched = false;
            // Poses written by the world itself stop here, because WriteBodies and Interpolate
            // record the version they leave behind. Without that, each written pose would come
            // back as a teleport.
            if (e.transform->poseVersion() == e.poseVersion && !e.shapeDirty) continue;
            // Before the pose is taken, since a new centre or scale changes the offset in it.
            if (e.shapeDirty || e.transform->lossyScale() != e.scale) Reshape(e);
            btTransform pose = PoseFromTransform(e);
            e.object->setWorldTransform(pose);
            if (e.carriesBody) {
                // Placed by hand: a teleport, nothing to interpolate from or sweep.
                btRigidBody* body = e.body();
                body->setInterpolationWorldTransform(pose);
                // With the detection pose moved along, SweepMovers measures no distance for the
                // jump and sweeps no triggers on the way.
                e.previous = e.current = e.detected = pose;
                if (IsDynamic(e))
                    body->activate(true);
                else
                    Wake(e);
            } else {
                Wake(e);
                MarkMoved(e);  // before the broadphase looks for its pairs, which asks ShouldPair
                MoveProxy(e);
            }
        }
        const float dt = Time::fixedDeltaTime();
        for (PhysicsEntry* e : bodies) {
            Rigidbody& rb = *e->rigidbody;
            btRigidBody* body = e->body();
            if (rb.isKinematic()) {  // a kinematic body moves only when told to
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
            }
            if (!rb.movePosition_ && !rb.moveRotation_) continue;
            btTransform from = body->getWorldTransform();
            // A request may give only a position or only a rotation; the other half comes from the
            // transform.
            Vector3 position = rb.movePosition_.value_or(e->transform->position());
            Quaternion rotation = glm::normalize(rb.moveRotation_.value_or(e->transform->rotation()));
            // A request is used up by one Sync, so a kinematic body needs a new one for each move.
            rb.movePosition_.reset();
            rb.moveRotation_.reset();
            btTransform to = ShapePose(position, rotation, e->desc.center * e->scale);
            body->setWorldTransform(to);
            body->setInterpolationWorldTransform(to);
            // Makes WriteBodies copy the pose to the transform, even for a kinematic body, which
            // the step itself does not move.
            e->simulated = true;
            if (rb.isKinematic()) {
                // The velocity of the move is what pushes dynamic bodies in the way.
                btVector3 linear, angular;
                btTransformUtil::calculateVelocity(from, to, dt, linear, angular);
                body->setLinearVelocity(linear);
                body->setAngularVelocity(angular);
                Wake(*e);
                MarkMoved(*e);
            } else {
                body->activate(true);
            }
        }
    }

    // ---- step ----

    void SweepMovers() {
        // Bullet detects contacts before it moves bodies, so the last step's motion has not been
        // checked for triggers yet. The path swept here runs from the pose at the previous
        // detection to the present one.
        for (PhysicsEntry* e : bodies)
            if (IsDynamic(*e) && e->body()->isActive()) MarkMoved(*e);
        for (PhysicsEntry* e : movers) {
            const btTransform& now = e->object->getWorldTransform();
            float distance = (now.getOrigin() - e->detected.getOrigin()).length();
            // With a thinness of 0.5 and a limit of 10, a move of 1.2 is swept, one of 0.3 is left
            // to the normal overlap test, and one of 40 counts as a teleport.
            if (distance > e->thinness && distance <= owner.maxSweepDistance_) {
                // Both ends use the present rotation, so the cast is a straight slide and turning
                // on the way is not considered.
                btTransform from(now.getBasis(), e->detected.getOrigin());
                SweepCollector collector(this, e);
                collector.Sweep(from, now);
            }
            e->detected = now;
            // Cleared only after the sweep, because ShouldPair reads it for the candidates.
            e->moved = false;
        }
        movers.clear();
    }

    void CollectOverlaps() {
        for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const PhysicsEntry* a = EntryOf(m->getBody0());
            const PhysicsEntry* b = EntryOf(m->getBody1());
            if (!a->trigger && !b->trigger) continue;
            // A manifold can hold points that are close but not touching, as the bounds are grown
            // by a threshold. Only a negative distance means the shapes overlap, and one such
            // point settles the pair.
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() < 0.0f) {
                    contacts.Add(a->serial, a->collider, b->serial, b->collider);
                    break;
                }
        }
    }

    void Simulate() {
        Sync();
        // Brings the bounds of active bodies up to date, so the box tests of the sweeps find them
        // where they are now.
        dynamics.updateAabbs();
        SweepMovers();
        // Freeze needs this pose to put frozen axes back after the step.
        for (PhysicsEntry* e : bodies) e->beforeStep = e->object->getWorldTransform();
        // With 0 substeps Bullet takes one step of exactly this length, instead of dividing it
        // into steps of its own size.
        dynamics.stepSimulation(Time::fixedDeltaTime(), 0);
        RebuildStillTree();
        CollectOverlaps();
        // Non-dynamic entries are active for one step only. They are switched off once the
        // overlaps have been read and cost nothing more until something wakes them.
        for (PhysicsEntry* e : awake) {
            e->awake = false;
            e->object->forceActivationState(DISABLE_SIMULATION);
        }
        awake.clear();
        WriteBodies();
        // Kept as Refs because a collider may be destroyed before the handlers run. Pairs from
        // several steps add up here if no delivery comes between them.
        for (const ContactSet::Pair& p : contacts.Commit())
            pending.push_back({Ref<Collider>(p.first), Ref<Collider>(p.second)});
    }

    // The broadphase's trees (new and moving objects, then still ones) grow one insertion at a
    // time; colliders laid out along a track make them deep, and every insertion and every moving
    // collider then walks them. Once a tree has grown by a quarter it is rebuilt from the top (about
    // 1 ms for 2 000 colliders), which keeps a bulk load linear.
    static void KeepShallow(btDbvt& tree, int& leavesAtRebuild) {
        // After a rebuild at 400 leaves the limit is 400 + 100 + 32 = 532, so the next one comes
        // at 533. The added 32 stops a small tree from being rebuilt at nearly every insertion.
        if (tree.m_leaves > leavesAtRebuild + leavesAtRebuild / 4 + 32) {
            // Groups of up to 16 leaves are joined bottom-up, and larger ones are split from the
            // top.
            tree.optimizeTopDown(16);
            leavesAtRebuild = tree.m_leaves;
        }
        // Lets the mark sink when colliders leave: after a drop from 400 to 40 leaves the next
        // rebuild comes at 83 rather than at 533.
        leavesAtRebuild = std::min(leavesAtRebuild, tree.m_leaves);
    }
    // Bullet moves proxies that have stayed still into the second tree during its step, so this
    // one is checked right after stepSimulation.
    void RebuildStillTree() { KeepShallow(broadphase.m_sets[1], fixedLeavesAtRebuild); }

    // Keeps frozen axes exactly where they were; the solver's factors alone let rounding creep in.
    static void Freeze(btTransform& pose, const btTransform& before, unsigned c) {
        btVector3 origin = pose.getOrigin();
        for (int axis = 0; axis < 3; ++axis)
            if (c & (FreezePositionX << axis)) origin[axis] = before.getOrigin()[axis];
        pose.setOrigin(origin);
        // The rotation is restored only when all its axes are frozen; with one or two, the angular
        // factor alone holds them.
        if ((c & FreezeRotation) == FreezeRotation) pose.setBasis(before.getBasis());
    }

    void WriteTransform(PhysicsEntry& e, const btTransform& pose) {
        Quaternion rotation = ToQuat(pose.getRotation());
        // Takes the centre offset out again, as transforms store the object's origin: with a
        // centre of 0.5 and a scale of 2 on y and no rotation, a shape at y = 3 gives a transform
        // at y = 2.
        Vector3 position = ToVec(pose.getOrigin()) - rotation * (e.desc.center * e.scale);
        e.transform->SetPositionAndRotation(position, rotation);
    }

    void WriteBodies() {
        std::vector<PhysicsEntry*> written;
        for (PhysicsEntry* e : bodies) {
            btRigidBody* body = e->body();
            if (IsDynamic(*e) && body->isActive()) {
                btTransform pose = body->getWorldTransform();
                if (unsigned c = e->rigidbody->constraints()) {
                    Freeze(pose, e->beforeStep, c);
                    // The corrected pose goes back to Bullet as well, or the drift on a frozen
                    // axis would build up from step to step.
                    body->setWorldTransform(pose);
                }
                e->simulated = true;
            }
            // Done for bodies at rest too: their two poses become equal, so Interpolate holds them
            // still instead of replaying the last move.
            e->previous = e->current;
            if (!e->simulated) continue;
            e->simulated = false;
            e->current = body->getWorldTransform();
            // A body that interpolates is not written here; Interpolate places its transform from
            // the two stored poses.
            if (e->rigidbody->interpolation() == RigidbodyInterpolation::None) written.push_back(e);
        }
        SortByDepth(written);
        for (PhysicsEntry* e : written) WriteTransform(*e, e->current);
        // A second loop, because writing a parent also moves its children. Versions are read only
        // once all poses stand, and position() brings each one up to date first.
        for (PhysicsEntry* e : written) {
            e->transform->position();
            e->poseVersion = e->transform->poseVersion();
        }
    }

    void Interpolate(float fraction) {
        std::vector<PhysicsEntry*> list;
        for (PhysicsEntry* e : bodies)
            if (e->rigidbody->interpolation() == RigidbodyInterpolation::Interpolate &&
                e->transform->poseVersion() == e->poseVersion)  // moved by hand since: the next sync takes it
                list.push_back(e);
        SortByDepth(list);
        for (PhysicsEntry* e : list) {
            btTransform pose;
            // A fraction of 0 gives the older pose and 1 the newer: from x = 2 to x = 4, 0.25
            // gives 2.5. What is shown thus trails the simulation by up to one step.
            pose.setOrigin(e->previous.getOrigin().lerp(e->current.getOrigin(), fraction));
            pose.setRotation(e->previous.getRotation().slerp(e->current.getRotation(), fraction));
            WriteTransform(*e, pose);
        }
        // Marks the blended poses as the world's own; otherwise the next Sync would teleport the
        // bodies back to them.
        for (PhysicsEntry* e : list) {
            e->transform->position();
            e->poseVersion = e->transform->poseVersion();
        }
    }

    // ---- delivery ----

    static bool Live(const Ref<Collider>& self, const Ref<Collider>& other) {
        // Checks the entries as well, since a disabled collider still exists but is no longer
        // registered.
        return self && other && self->entry_ && other->entry_;
    }

    static void DeliverToObject(GameObject* target, const Ref<Collider>& self, const Ref<Collider>& other) {
        // A copy of the list, because a handler may add or remove components while it is being
        // walked. Destroyed ones show up as empty Refs, and ones added meanwhile do not get this
        // event.
        std::vector<Ref<Component>> receivers;
        receivers.reserve(target->components().size());
        for (auto& c : target->components()) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            if (!Live(self, other)) return;  // a handler disabled or destroyed one of the pair
            if (Component* c = r.get(); c && c->isActiveAndEnabled())
                CallHook(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
        }
    }

    static void DeliverTo(const Ref<Collider>& self, const Ref<Collider>& other) {
        if (!Live(self, other)) return;
        // Both objects are fetched before the first handler runs, since a handler may destroy
        // either of them or detach the collider.
        Ref<GameObject> own(self->gameObject());
        Rigidbody* rb = self->entry_->rigidbody;
        // Left empty when the body sits on the collider's own object, which would otherwise be
        // told twice.
        Ref<GameObject> bodyObject(rb && rb->gameObject() != own.get() ? rb->gameObject() : nullptr);
        DeliverToObject(own.get(), self, other);
        if (bodyObject && Live(self, other)) DeliverToObject(bodyObject.get(), self, other);
    }

    void Deliver() {
        std::vector<std::pair<Ref<Collider>, Ref<Collider>>> batch;
        // Pairs that handlers cause to be queued go into the emptied list and wait for the next
        // delivery.
        batch.swap(pending);
        for (auto& [a, b] : batch) {
            DeliverTo(a, b);
            DeliverTo(b, a);
        }
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Holds references to the four parts it is given, so it must be declared after them; members
    // are destroyed in reverse order, which ends the world first.
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    // Held by pointer so that an entry keeps its address while this list grows or is reordered.
    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::vector<PhysicsEntry*> bodies;   // entries that carry a body, in registration order
    std::vector<PhysicsEntry*> movers;   // moved since the last detection
    std::vector<PhysicsEntry*> awake;    // non-dynamic entries marked active for this step
    std::vector<PhysicsEntry*> touched;  // entries whose pose or shape may have changed
    std::unordered_map<Transform*, std::unique_ptr<Watch>> watches;
    std::uint64_t layersSeen = 0;
    ContactSet contacts;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pending;
    // One row of bits for each layer; all zero means that every layer meets every other.
    std::array<std::uint32_t, Physics::kLayerCount> ignore{};
    std::vector<std::pair<std::size_t, std::size_t>> changedPairs;  // layer pairs changed since the sync
    std::uint32_t serial = 0;
    int fixedLeavesAtRebuild = 0;
    int newLeavesAtRebuild = 0;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

// Handlers run after the step has finished and the poses are written, so they may register or
// remove colliders without disturbing Bullet in the middle of its work.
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

// Only marks the shape; the rebuild waits for the next Sync, so changing several properties in a
// row builds it once. An unregistered collider needs no mark, because Register reads its shape
// afresh.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (!collider.entry_) return;
    collider.entry_->shapeDirty = true;
    impl_->Touch(*collider.entry_);
}

void PhysicsWorld::FilterChanged(Collider& collider) {
    PhysicsEntry* e = collider.entry_;
    if (!e) return;
    // Updated first, since both SetFlags and ShouldPair read the entry's copy and not the
    // collider.
    e->trigger = collider.isTrigger();
    impl_->SetFlags(*e);
    impl_->Refilter(*e);
}

void PhysicsWorld::BodyEnabled(Rigidbody& body) {
    std::vector<PhysicsEntry*> rebind;
    // Only colliders on or below the body's object can gain it. One with a nearer enabled body
    // keeps that body and is not touched. The new body must already report itself enabled, or
    // FindBody passes it over.
    for (Collider* c : body.gameObject()->GetComponentsInChildren<Collider>())
        if (c->entry_ && c->entry_->rigidbody != Impl::FindBody(*c, nullptr)) rebind.push_back(c->entry_);
    for (PhysicsEntry* e : rebind) impl_->Reregister(*e, nullptr);
}

void PhysicsWorld::BodyDisabled(Rigidbody& body) {
    // Colliders are collected rather than entries, because the hand-over in Unregister can replace
    // the entry of a collider further down the list.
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
    // Written as a negation so that NaN is turned away together with zero and negative distances.
    if (!(maxDistance > 0.0f)) return std::nullopt;
    constexpr float kFar = 1e6f;  // "no limit": Bullet needs an end point
    float length = std::min(maxDistance, kFar);
    // Takes in moves made since the last step but leaves the movers queued, so a ray test does not
    // cost the next step its trigger sweeps.
    impl_->Sync();
    impl_->dynamics.updateAabbs();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    Impl::RayCollector ray(from, to, layerMask, triggers == QueryTriggerInteraction::Collide);
    impl_->dynamics.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.point = ToVec(ray.m_hitPointWorld);
    hit.normal = Vec3::Normalized(ToVec(ray.m_hitNormalWorld));
    // The fraction is of the shortened ray: 0.25 of a length of 40 is 10. Using maxDistance would
    // give infinity for a ray without a limit.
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
    // Nothing is queued for a setting that already holds, which spares the next Sync the
    // refiltering.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    auto& m = impl_->ignore;
    // Both rows are written to keep the table symmetric: for layers 2 and 5, bit 5 of row 2 and
    // bit 2 of row 5.
    if (ignore)
        m[a] |= 1u << b, m[b] |= 1u << a;
    else
        m[a] &= ~(1u << b), m[b] &= ~(1u << a);
    // Pairs that Bullet already holds stay as they are until Sync refilters one of the two layers.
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
    // Bullet passes new gravity on to active bodies only, so sleeping ones are set here and woken;
    // a resting body would otherwise not react to the change.
    for (PhysicsEntry* e : impl_->bodies)
        if (e->rigidbody->useGravity() && IsDynamic(*e)) {
            e->body()->setGravity(ToBt(value));
            e->body()->activate(true);
        }
}

void PhysicsWorld::SetMaxSweepDistance(float units) {
    // The negated test also rejects NaN. With 0, only a move of no length stays within the limit,
    // so nothing is swept.
    if (!(units >= 0.0f)) {
        Debug::LogError("Physics::SetMaxSweepDistance: the distance must be 0 or more");
        return;
    }
    maxSweepDistance_ = units;
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->entries.size();
}
std::size_t PhysicsWorld::overlappingPairCount() const {
    // Counts pairs that involve a trigger; contacts between two solids are not entered in this
    // set.
    return impl_->contacts.size();
}

}  // namespace engine
