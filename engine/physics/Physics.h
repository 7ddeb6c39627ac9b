#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  // valid until the world changes; hold a Ref to keep it
};

enum class QueryTriggerInteraction { Collide, Ignore };

// Queries and settings of the physics world of the running engine.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kLayerCount = 32;

    // The nearest collider on a layer of `layerMask` hit by the ray within `maxDistance`, or none.
    // Transforms moved since the last step are taken into account.
    static std::optional<RaycastHit> Raycast(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = Mathf::Infinity, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }

    // Colliders of layers a and b neither touch nor test each other (not even for triggers).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);

    // A collider that moves further than this within one step is taken as teleported: its path is
    // not swept for triggers (default 10 units; a racer at 60 units/s moves 1.2 per step).
    static float maxSweepDistance();
    static void SetMaxSweepDistance(float units);
};

}  // namespace engine
