#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/EngineModule.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

// The physics facility of an engine (Engine::Current().Module<PhysicsWorld>()). Each fixed step:
// transforms that moved are synced into Bullet, paths of moving colliders are swept for triggers,
// Bullet steps, bodies write their poses back, then the trigger contacts that began are delivered.
// Bullet stays behind this class; game code uses the components and Physics.
class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    ModuleOrder order() const override { return ModuleOrder::Physics; }
    void FixedStep() override;
    void Tick() override;

    // The two halves of a fixed step, apart for benchmarks.
    void Simulate();
    void DeliverContacts();

    // Colliders and bodies tell the world about themselves through these.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ShapeChanged(Collider& collider);
    void FilterChanged(Collider& collider);
    void BodyEnabled(Rigidbody& body);
    void BodyDisabled(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      std::uint32_t layerMask, QueryTriggerInteraction triggers);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    Vector3 gravity() const;
    void SetGravity(const Vector3& value);
    float maxSweepDistance() const { return maxSweepDistance_; }
    void SetMaxSweepDistance(float units);

    std::size_t colliderCount() const;
    std::size_t overlappingPairCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float maxSweepDistance_ = 10.0f;
};

}  // namespace engine
