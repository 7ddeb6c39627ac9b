#pragma once
#include "engine/core/Math.h"

namespace engine {

// A point of a spline with its frame: forward along the track, up with no roll (as close to world
// up as the slope allows), right = up x forward, so Quat::LookRotation(forward, up) is the pose.
struct SplineSample {
    Vector3 position{0.0f};
    Vector3 forward = Vec3::forward;
    Vector3 up = Vec3::up;
    Vector3 right = Vec3::right;
    double percent = 0.0;

    Quaternion rotation() const { return Quat::LookRotation(forward, up); }
    // The point `offset.x` to the right of the track and `offset.y` above it.
    Vector3 Offset(const Vector2& offset) const { return position + right * offset.x + up * offset.y; }
};

}  // namespace engine
