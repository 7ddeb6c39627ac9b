// One fixed step: paths of moving colliders swept for triggers, Bullet's step, the overlaps it
// found, and the poses of bodies written back to their transforms.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace bullet;

// Every trigger a moving collider touches on its way, not only the first. The candidates come
// from a box test of the swept bounds, which is much cheaper in the tree than a ray test.
struct PhysicsWorld::Impl::SweepCollector final : btCollisionWorld::ConvexResultCallback,
                                                  btBroadphaseAabbCallback {
    Impl* impl;
    PhysicsEntry* mover;
    std::vector<btCollisionObject*>& candidates;  // the world's, kept for its storage
    SweepCollector(Impl* i, PhysicsEntry* m) : impl(i), mover(m), candidates(i->sweepCandidates) {
        candidates.clear();
    }
    bool process(const btBroadphaseProxy* proxy) override {
        PhysicsEntry* other = EntryOf(proxy);
        if (other != mover && (mover->trigger || other->trigger) && impl->ShouldPair(*mover, *other))
            candidates.push_back(other->object.get());
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool) override {
        PhysicsEntry* other = EntryOf(hit.m_hitCollisionObject);
        impl->contacts.Add(mover->serial, mover->collider, other->serial, other->collider);
        return m_closestHitFraction;  // unchanged: keep collecting along the whole path
    }
    void Sweep(const btTransform& from, const btTransform& to) {
        btVector3 min0, max0, min1, max1;
        mover->shape->getAabb(from, min0, max0);
        mover->shape->getAabb(to, min1, max1);
        min0.setMin(min1);
        max0.setMax(max1);
        impl->broadphase.aabbTest(min0, max0, *this);
        for (btCollisionObject* other : candidates)
            btCollisionWorld::objectQuerySingle(mover->shape.get(), from, to, other,
                                                other->getCollisionShape(), other->getWorldTransform(), *this,
                                                0.0f);
    }
};

namespace {

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Parents before children, so a child's world pose is written against its parent's new one;
// entries of one depth keep their order. Sorted by (depth, place) in `keys`, which keeps its
// storage, where a stable sort would allocate a buffer every step.
void SortByDepth(std::vector<PhysicsEntry*>& list, std::vector<DepthKey>& keys) {
    keys.clear();
    for (std::size_t i = 0; i < list.size(); ++i) keys.push_back({Depth(list[i]->transform), i, list[i]});
    auto before = [](const DepthKey& a, const DepthKey& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.place < b.place;
    };
    if (std::is_sorted(keys.begin(), keys.end(), before)) return;
    std::sort(keys.begin(), keys.end(), before);
    for (std::size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].entry;
}

// Keeps frozen axes exactly where they were; the solver's factors alone let rounding creep in.
void Freeze(btTransform& pose, const btTransform& before, unsigned c) {
    btVector3 origin = pose.getOrigin();
    for (int axis = 0; axis < 3; ++axis)
        if (c & (FreezePositionX << axis)) origin[axis] = before.getOrigin()[axis];
    pose.setOrigin(origin);
    if ((c & FreezeRotation) == FreezeRotation) pose.setBasis(before.getBasis());
}

void WriteTransform(PhysicsEntry& e, const btTransform& pose) {
    Quaternion rotation = ToQuat(pose.getRotation());
    Vector3 position = ToVec(pose.getOrigin()) - rotation * (e.desc.center * e.scale);
    e.transform->SetPositionAndRotation(position, rotation);
}

// After the world writes poses: what it wrote is what the next sync must not take as a move.
void NoteWritten(const std::vector<PhysicsEntry*>& list) {
    for (PhysicsEntry* e : list) {
        e->transform->position();
        e->poseVersion = e->transform->poseVersion();
    }
}

}  // namespace

void PhysicsWorld::Impl::Simulate() {
    Sync();
    dynamics.updateAabbs();
    SweepMovers();
    for (PhysicsEntry* e : bodies) e->beforeStep = e->object->getWorldTransform();
    dynamics.stepSimulation(Time::fixedDeltaTime(), 0);
    KeepShallow(broadphase.m_sets[1], fixedLeavesAtRebuild);
    CollectOverlaps();
    SleepWoken();
    WriteBodies();
    for (const ContactSet::Pair& p : contacts.Commit())
        pending.push_back({Ref<Collider>(p.first), Ref<Collider>(p.second)});
}

void PhysicsWorld::Impl::SweepMovers() {
    for (PhysicsEntry* e : bodies)
        if (IsDynamic(*e) && e->body()->isActive()) movers.Push(*e);
    movers.Drain([this](PhysicsEntry& e) {
        const btTransform& now = e.object->getWorldTransform();
        float distance = (now.getOrigin() - e.detected.getOrigin()).length();
        if (distance > e.thinness && distance <= owner.maxSweepDistance_) {
            btTransform from(now.getBasis(), e.detected.getOrigin());
            SweepCollector collector(this, &e);
            collector.Sweep(from, now);
        }
        e.detected = now;
    });
}

void PhysicsWorld::Impl::CollectOverlaps() {
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const PhysicsEntry* a = EntryOf(m->getBody0());
        const PhysicsEntry* b = EntryOf(m->getBody1());
        if (!a->trigger && !b->trigger) continue;
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() < 0.0f) {
                contacts.Add(a->serial, a->collider, b->serial, b->collider);
                break;
            }
    }
}

// What was woken for this step only (moved colliders, kinematic bodies) drops out of Bullet's
// per-step work again.
void PhysicsWorld::Impl::SleepWoken() {
    awake.Drain([](PhysicsEntry& e) { e.object->forceActivationState(DISABLE_SIMULATION); });
}

// The broadphase's trees (new and moving objects, then still ones) grow one insertion at a
// time; colliders laid out along a track make them deep, and every insertion and every moving
// collider then walks them. Once a tree has grown by a quarter it is rebuilt from the top (about
// 1 ms for 2 000 colliders), which keeps a bulk load linear.
void PhysicsWorld::Impl::KeepShallow(btDbvt& tree, int& leavesAtRebuild) {
    if (tree.m_leaves > leavesAtRebuild + leavesAtRebuild / 4 + 32) {
        tree.optimizeTopDown(16);
        leavesAtRebuild = tree.m_leaves;
    }
    leavesAtRebuild = std::min(leavesAtRebuild, tree.m_leaves);
}

void PhysicsWorld::Impl::WriteBodies() {
    std::vector<PhysicsEntry*>& written = scratch;
    written.clear();
    for (PhysicsEntry* e : bodies) {
        btRigidBody* body = e->body();
        if (IsDynamic(*e) && body->isActive()) {
            btTransform pose = body->getWorldTransform();
            if (unsigned c = e->rigidbody->constraints()) {
                Freeze(pose, e->beforeStep, c);
                body->setWorldTransform(pose);
            }
            e->simulated = true;
        }
        e->previous = e->current;
        if (!e->simulated) continue;
        e->simulated = false;
        e->current = body->getWorldTransform();
        if (e->rigidbody->interpolation() == RigidbodyInterpolation::None) written.push_back(e);
    }
    SortByDepth(written, depthKeys);
    for (PhysicsEntry* e : written) WriteTransform(*e, e->current);
    NoteWritten(written);
}

void PhysicsWorld::Impl::Interpolate(float fraction) {
    std::vector<PhysicsEntry*>& list = scratch;
    list.clear();
    for (PhysicsEntry* e : bodies)
        if (e->rigidbody->interpolation() == RigidbodyInterpolation::Interpolate &&
            e->transform->poseVersion() == e->poseVersion)  // moved by hand since: the next sync takes it
            list.push_back(e);
    SortByDepth(list, depthKeys);
    for (PhysicsEntry* e : list) {
        btTransform pose;
        pose.setOrigin(e->previous.getOrigin().lerp(e->current.getOrigin(), fraction));
        pose.setRotation(e->previous.getRotation().slerp(e->current.getRotation(), fraction));
        WriteTransform(*e, pose);
    }
    NoteWritten(list);
}

}  // namespace engine
