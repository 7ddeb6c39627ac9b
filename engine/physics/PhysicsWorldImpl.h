#pragma once
// The state behind PhysicsWorld, shared by its sources, one per phase of the work:
// PhysicsWorldRegistration.cpp (colliders and bodies coming and going), PhysicsWorldSync.cpp
// (transforms, layers, shapes and body moves into Bullet), PhysicsWorldStep.cpp (sweeps, the
// step, poses written back) and PhysicsWorldDelivery.cpp (trigger contacts to their handlers).
// Internal to the physics facility.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/ContactSet.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

inline PhysicsEntry* EntryOf(const btCollisionObject* object) {
    return static_cast<PhysicsEntry*>(object->getUserPointer());
}
inline PhysicsEntry* EntryOf(const btBroadphaseProxy* proxy) {
    return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

inline bool IsDynamic(const PhysicsEntry& e) {
    return e.carriesBody && !e.rigidbody->isKinematic();
}

// Entries waiting for one kind of work, each at most once: the entry's own flag says it is queued,
// so queueing it again costs nothing.
class EntryQueue {
public:
    explicit EntryQueue(bool PhysicsEntry::*queued) : queued_(queued) {}

    void Push(PhysicsEntry& e) {
        if (e.*queued_) return;
        e.*queued_ = true;
        list_.push_back(&e);
    }
    void Remove(PhysicsEntry& e) {
        if (e.*queued_) std::erase(list_, &e);
    }
    template <class Less>
    void Sort(Less less) {
        std::sort(list_.begin(), list_.end(), less);
    }
    // Empties the queue, giving each entry to `work`; an entry stays queued during its own work,
    // and what the work queues goes into the emptied queue. The two lists trade places, so a
    // step allocates nothing once they have grown.
    template <class Work>
    void Drain(Work work) {
        assert(draining_.empty() && "a queue is not drained from inside its own drain");
        draining_.swap(list_);
        for (PhysicsEntry* e : draining_) {
            work(*e);
            e->*queued_ = false;
        }
        draining_.clear();
    }

private:
    bool PhysicsEntry::*queued_;
    std::vector<PhysicsEntry*> list_;
    std::vector<PhysicsEntry*> draining_;
};

// An entry's place in the order poses are written in: parents first.
struct DepthKey {
    int depth;
    std::size_t place;
    PhysicsEntry* entry;
};

struct PhysicsWorld::Impl {
    struct PairFilter final : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldPair(*EntryOf(p0), *EntryOf(p1));
        }
    };

    // The colliders of one transform, told of its moves so that a still collider is never looked at.
    struct Watch final : PoseWatcher {
        Impl* impl = nullptr;
        std::vector<PhysicsEntry*> entries;
        void PoseChanged(Transform&) override {
            for (PhysicsEntry* e : entries) impl->touched.Push(*e);
        }
    };

    struct SweepCollector;

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    bool LayersIgnored(int a, int b) const { return (ignore[a] >> b) & 1u; }
    bool ShouldPair(const PhysicsEntry& a, const PhysicsEntry& b) const;

    // registration (PhysicsWorldRegistration.cpp)
    static Rigidbody* FindBody(const Collider& c, const Rigidbody* excluded);
    void Register(Collider& c, const Rigidbody* excluded);
    void Unregister(Collider& c);
    void Reregister(PhysicsEntry& e, const Rigidbody* excluded);
    void WatchEntry(PhysicsEntry& e);
    void UnwatchEntry(PhysicsEntry& e);
    void RemoveFromBullet(PhysicsEntry& e);
    void AddToBullet(PhysicsEntry& e);
    void Refilter(PhysicsEntry& e);
    int LayerOf(const PhysicsEntry& e) const;
    void SetFlags(PhysicsEntry& e);
    void Link(PhysicsEntry& e);
    void Unlink(PhysicsEntry& e);
    void ApplyBody(PhysicsEntry& e);

    // sync (PhysicsWorldSync.cpp)
    void Sync();
    void RefilterChangedLayerPairs();
    void RefilterRelayered();
    void SyncTouched(PhysicsEntry& e);
    void ApplyBodyMove(PhysicsEntry& e, float dt);
    btTransform PoseFromTransform(PhysicsEntry& e);
    void Wake(PhysicsEntry& e);
    void Reshape(PhysicsEntry& e);
    void MoveProxy(PhysicsEntry& e);
    static void Bounds(const PhysicsEntry& e, btVector3& min, btVector3& max);

    // step (PhysicsWorldStep.cpp)
    void Simulate();
    void SweepMovers();
    void CollectOverlaps();
    void SleepWoken();
    void WriteBodies();
    void Interpolate(float fraction);
    static void KeepShallow(btDbvt& tree, int& leavesAtRebuild);

    // delivery (PhysicsWorldDelivery.cpp)
    void Deliver();
    static bool Live(const Ref<Collider>& self, const Ref<Collider>& other);
    void DeliverTo(const Ref<Collider>& self, const Ref<Collider>& other);
    void DeliverToObject(GameObject* target, const Ref<Collider>& self, const Ref<Collider>& other);

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::vector<PhysicsEntry*> bodies;           // entries that carry a body, in registration order
    EntryQueue movers{&PhysicsEntry::moved};     // moved since the last detection
    EntryQueue awake{&PhysicsEntry::awake};      // non-dynamic entries marked active for this step
    EntryQueue touched{&PhysicsEntry::touched};  // entries whose pose or shape may have changed
    std::unordered_map<Transform*, std::unique_ptr<Watch>> watches;
    std::uint64_t layersSeen = 0;
    ContactSet contacts;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pending;
    std::array<std::uint32_t, Physics::kLayerCount> ignore{};
    std::vector<std::pair<std::size_t, std::size_t>> changedPairs;  // layer pairs changed since the sync
    std::uint32_t serial = 0;
    // Kept from step to step for their storage: the entries whose poses are written, and their
    // order by depth.
    std::vector<PhysicsEntry*> scratch;
    std::vector<DepthKey> depthKeys;
    std::vector<btCollisionObject*> sweepCandidates;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> delivering;  // pending, as it is delivered
    // Per depth of nested deliveries (a handler may step the world), the receivers of one.
    std::vector<std::unique_ptr<std::vector<Ref<Component>>>> receivers;
    std::size_t deliveryDepth = 0;
    int fixedLeavesAtRebuild = 0;
    int newLeavesAtRebuild = 0;
};

}  // namespace engine
