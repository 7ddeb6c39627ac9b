/*
 * Moves the object straight toward its goal by speed times the frame time, and drops the path on
 * arrival.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void NavMeshAgent::Update() {
    if (!hasPath_) return;
    Transform* t = transform();
    Vector3 toGoal = destination_ - t->position();
    float left = Vec3::Magnitude(toGoal) - stoppingDistance;
    float step = speed * Time::deltaTime();
    if (left <= step) {
        // Already inside the stopping distance, `left` is not positive and the object stays put.
        if (left > 0.0f) t->SetPosition(t->position() + Vec3::Normalized(toGoal) * left);
        hasPath_ = false;
        return;
    }
    t->SetPosition(t->position() + Vec3::Normalized(toGoal) * step);
}

}  // namespace engine
