/*
 * Each frame slerps the rotation object toward the direction of the agent's destination, and does
 * nothing while either reference is missing.
 */
#include "game/visuals/RotationFromNavAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void RotationFromNavAgent::Start() {
    agent = Ref(gameObject()->GetComponent<NavMeshAgent>());
}

void RotationFromNavAgent::Update() {
    if (!agent || !rotationObject) return;
    Vector3 d = agent->destination() - transform()->position();
    // Within 0.1 units of the destination the direction is no longer a steady heading, so the last
    // rotation stays.
    if (Vec3::Magnitude(d) < 0.1f) return;
    // Straight up or down has no heading to look along.
    if (std::abs(Vec3::Dot(Vec3::Normalized(d), Vec3::up)) > 0.9999f) return;
    Quaternion goal = Quat::LookRotation(d, Vec3::up);
    rotationObject->SetRotation(
        Quat::Slerp(rotationObject->rotation(), goal, Time::fixedDeltaTime() * 15.0f));
}

}  // namespace game
