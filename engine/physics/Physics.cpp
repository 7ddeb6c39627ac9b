/*
 * Gives game code static access to physics by passing each call on to the PhysicsWorld module of
 * the current engine. No state is kept here; argument checks and results come from the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& TheWorld() {
    // The module is looked up at each call and not cached, so a later engine gets its own world.
    return Engine::Current().Module<PhysicsWorld>();
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return TheWorld().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    TheWorld().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return TheWorld().GetIgnoreLayerCollision(a, b);
}
Vector3 Physics::gravity() {
    return TheWorld().gravity();
}
void Physics::SetGravity(const Vector3& value) {
    TheWorld().SetGravity(value);
}
float Physics::maxSweepDistance() {
    return TheWorld().maxSweepDistance();
}
void Physics::SetMaxSweepDistance(float units) {
    TheWorld().SetMaxSweepDistance(units);
}

}  // namespace engine
