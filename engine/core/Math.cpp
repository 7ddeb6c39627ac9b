/*
 * Implements the rotation helpers and the spherical vector interpolation on top of GLM. Inputs are
 * normalised or clamped first, and cases with no usable axis, such as zero, parallel or opposite
 * vectors, are handled apart before a cross product is normalised. Degrees are converted to
 * radians at the edge, since GLM works in radians.
 */
#include "engine/core/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

Vector3 Vec3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    // A vector this short has no usable direction, so the blend is a straight line.
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float dot = Mathf::Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot);
    float length = la + (lb - la) * t;
    // Nearly equal directions give a cross product too short to normalise as an axis.
    if (theta < 1e-4f) return Normalized(LerpUnclamped(na, nb, t)) * length;
    Vector3 axis;
    if (dot < -0.9999f) {
        // Opposite directions: any perpendicular axis is a shortest way.
        axis = std::abs(na.x) < 0.9f ? glm::cross(na, Vec3::right) : glm::cross(na, Vec3::up);
        axis = glm::normalize(axis);
    } else {
        axis = glm::normalize(glm::cross(na, nb));
    }
    // From (2,0,0) to (0,0,4) at t 0.5, the direction turns 45 degrees and the length is 3, giving
    // about (2.12, 0, 2.12).
    return glm::angleAxis(theta * t, axis) * na * length;
}

Quaternion Quat::Euler(const Vector3& d) {
    Vector3 r = d * Mathf::Deg2Rad;
    // Y * X * Z: roll first, then pitch, then yaw.
    return glm::angleAxis(r.y, Vec3::up) * glm::angleAxis(r.x, Vec3::right) *
           glm::angleAxis(r.z, Vec3::forward);
}

Vector3 Quat::EulerAngles(const Quaternion& q) {
    float yaw, pitch, roll;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f) deg += 360.0f;
        // Adding 360 to a tiny negative angle can round to 360 itself; this folds it to 0 and
        // keeps the range half open.
        if (deg >= 359.9999f) deg = 0.0f;
        return deg;
    };
    return Vector3(wrap(pitch), wrap(yaw), wrap(roll));
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalized(axis);
    if (n == Vec3::zero) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec3::Normalized(forward);
    if (f == Vec3::zero) return identity;
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) {
        // Looking along `up`: pick any right-hand side that is perpendicular.
        r = glm::cross(std::abs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f);
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    // The columns are where X, Y and Z end up, so +Z lands on f.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
    if (a == Vec3::zero || b == Vec3::zero) return identity;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return identity;
    // A half turn works about any perpendicular axis; if a lies along X the first cross product
    // vanishes and Y is used.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vec3::right, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    return glm::rotation(a, b);
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign blends along the shorter way.
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + bb * t);
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // The dot gives the cosine of half the angle, hence the doubling. Angles under about 0.16
    // degrees read as 0, which RotateTowards takes as arrived and so avoids dividing by zero.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

}  // namespace engine
