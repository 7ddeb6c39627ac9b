// Brings Bullet in line with the scene before a step or a query: layers, moved transforms, changed
// shapes and the moves asked of bodies.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace bullet;

void PhysicsWorld::Impl::Sync() {
    RefilterChangedLayerPairs();
    RefilterRelayered();
    // Only colliders whose transforms were told of a move, or whose shape changed: the still
    // ones cost nothing here. In the order of the entries, as a walk over all of them would take them.
    touched.Sort([](const PhysicsEntry* a, const PhysicsEntry* b) { return a->index < b->index; });
    touched.Drain([this](PhysicsEntry& e) { SyncTouched(e); });
    const float dt = Time::fixedDeltaTime();
    for (PhysicsEntry* e : bodies) ApplyBodyMove(*e, dt);
}

// A changed pair of layers gains or loses pairs only between their colliders: refiltering the
// smaller side finds them all.
void PhysicsWorld::Impl::RefilterChangedLayerPairs() {
    if (changedPairs.empty()) return;
    std::array<std::size_t, Physics::kLayerCount> count{};
    for (auto& e : entries) ++count[static_cast<std::size_t>(e->layer)];
    std::uint32_t layers = 0;
    for (auto [a, b] : changedPairs) layers |= 1u << (count[a] <= count[b] ? a : b);
    changedPairs.clear();
    for (auto& e : entries)
        if ((layers >> e->layer) & 1u) Refilter(*e);
}

// Objects moved to another layer since the last sync.
void PhysicsWorld::Impl::RefilterRelayered() {
    if (layersSeen == GameObject::layerVersion()) return;
    layersSeen = GameObject::layerVersion();
    for (auto& e : entries)
        if (e->gameObject->layer() != e->layer) {
            e->layer = LayerOf(*e);
            Refilter(*e);
        }
}

void PhysicsWorld::Impl::SyncTouched(PhysicsEntry& e) {
    if (e.transform->poseVersion() == e.poseVersion && !e.shapeDirty) return;
    if (e.shapeDirty || e.transform->lossyScale() != e.scale) Reshape(e);
    btTransform pose = PoseFromTransform(e);
    e.object->setWorldTransform(pose);
    if (e.carriesBody) {
        // Placed by hand: a teleport, nothing to interpolate from or sweep.
        btRigidBody* body = e.body();
        body->setInterpolationWorldTransform(pose);
        e.previous = e.current = e.detected = pose;
        if (IsDynamic(e))
            body->activate(true);
        else
            Wake(e);
    } else {
        Wake(e);
        movers.Push(e);  // before the broadphase looks for its pairs, which asks ShouldPair
        MoveProxy(e);
    }
}

// A MovePosition or MoveRotation asked since the last step; a kinematic body otherwise stays still.
void PhysicsWorld::Impl::ApplyBodyMove(PhysicsEntry& e, float dt) {
    Rigidbody& rb = *e.rigidbody;
    btRigidBody* body = e.body();
    if (rb.isKinematic()) {  // a kinematic body moves only when told to
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (!rb.movePosition_ && !rb.moveRotation_) return;
    btTransform from = body->getWorldTransform();
    Vector3 position = rb.movePosition_.value_or(e.transform->position());
    Quaternion rotation = glm::normalize(rb.moveRotation_.value_or(e.transform->rotation()));
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    btTransform to = ShapePose(position, rotation, e.desc.center * e.scale);
    body->setWorldTransform(to);
    body->setInterpolationWorldTransform(to);
    e.simulated = true;
    if (rb.isKinematic()) {
        // The velocity of the move is what pushes dynamic bodies in the way.
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from, to, dt, linear, angular);
        body->setLinearVelocity(linear);
        body->setAngularVelocity(angular);
        Wake(e);
        movers.Push(e);
    } else {
        body->activate(true);
    }
}

btTransform PhysicsWorld::Impl::PoseFromTransform(PhysicsEntry& e) {
    Vector3 position = e.transform->position();
    Quaternion rotation = e.transform->rotation();
    e.poseVersion = e.transform->poseVersion();  // read after the pose, which refreshes it
    return ShapePose(position, rotation, e.desc.center * e.scale);
}

void PhysicsWorld::Impl::Wake(PhysicsEntry& e) {
    if (IsDynamic(e)) return;  // Bullet keeps dynamic bodies awake and asleep itself
    awake.Push(e);
    e.object->forceActivationState(ACTIVE_TAG);
}

void PhysicsWorld::Impl::Reshape(PhysicsEntry& e) {
    e.shapeDirty = false;
    e.desc = e.collider->shape();
    e.scale = e.transform->lossyScale();
    BuiltShape built = BuildShape(e.desc, glm::abs(e.scale), e.collider);
    e.object->setCollisionShape(built.shape.get());
    // Pair algorithms were made for the old shape.
    if (e.object->getBroadphaseHandle())
        dynamics.getPairCache()->cleanProxyFromPairs(e.object->getBroadphaseHandle(), &dispatcher);
    e.shape = std::move(built.shape);
    e.thinness = built.thinness;
    if (e.carriesBody) ApplyBody(e);
    Wake(e);
}

void PhysicsWorld::Impl::MoveProxy(PhysicsEntry& e) {
    btVector3 min, max;
    Bounds(e, min, max);
    broadphase.setAabb(e.object->getBroadphaseHandle(), min, max, &dispatcher);
}

// The bounds Bullet itself gives an object: the shape's, grown by the contact threshold.
void PhysicsWorld::Impl::Bounds(const PhysicsEntry& e, btVector3& min, btVector3& max) {
    e.shape->getAabb(e.object->getWorldTransform(), min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
}

}  // namespace engine
