/*
 * Supplies the scalar, vector, rotation, colour, ray and rectangle helpers built on GLM types.
 * Small functions are inline here, while the longer rotation routines are only declared and live
 * in Math.cpp. The helpers hold no mutable state, so calls need no order. Several return a plain
 * fallback, such as zero or identity, where the maths would otherwise divide by zero.
 */
#pragma once
// Vector, quaternion and colour vocabulary of the engine, over GLM.
// Conventions: +Y up, +Z forward, +X right; angles in degrees unless a name says otherwise;
// Euler angles rotate about Z, then X, then Y (yaw last), so yaw 90 turns forward into +X.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive normal float, not the rounding step near 1: adding it to an ordinary
    // value changes nothing.
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // A NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works with the ends reversed: 15 between 20 and 10 gives 0.5. Equal ends give 0 instead
    // of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    // With a non-negative maxDelta it lands exactly on the target: from 2 towards 10 by 3 gives 5,
    // 8, 10.
    static float MoveTowards(float current, float target, float maxDelta) {
        return std::abs(target - current) <= maxDelta ? target
                                                      : current + (target > current ? maxDelta : -maxDelta);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Floor rather than truncation wraps negatives upwards: -30 with length 360 gives 330. The
    // clamp catches rounding just outside the range; length must not be zero.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Rises to length and falls back: with length 3, t 4 gives 3 - |4 - 3| = 2.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::abs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the wrapped 340 becomes -20.
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // The tolerance grows with the values, about 0.001 near 1000. Against 0 it is nearly exact: 0
    // and 1e-30 count as different.
    static bool Approximately(float a, float b) {
        return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
    }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
    // Rounds down for negatives too: -1.5 gives -2, where a bare cast would give -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The curve is flat at both ends: t 0.25 becomes 0.0625 * 2.5 = 0.156.
        t = t * t * (3.0f - 2.0f * t);
        return from + (to - from) * t;
    }
};

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};

inline float Magnitude(const Vector3& v) {
    return glm::length(v);
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
inline float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
// Unit vector, or zero for a (near) zero vector instead of NaNs.
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    // Short vectors give exactly zero, so callers can detect them with a plain comparison, as the
    // Quat functions do.
    return m > 1e-5f ? v / m : zero;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
// A t outside 0 to 1 extrapolates beyond a or b.
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = glm::length(d);
    // The test for zero length matters when maxDelta is negative, as the first test then fails and
    // d / m would divide by zero.
    return (m <= maxDelta || m == 0.0f) ? target : current + d / m * maxDelta;
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = glm::length(v);
    return m > maxLength ? v / m * maxLength : v;
}
inline Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float s = glm::dot(onNormal, onNormal);
    // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) onto
    // (0,2,0) gives (0,4,0).
    return s < 1e-12f ? zero : onNormal * (glm::dot(v, onNormal) / s);
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A near zero normal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}
// Unsigned angle in degrees between two directions.
inline float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN; the clamp prevents that.
    return std::acos(Mathf::Clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // Forward to right about up is +90, matching the sense of a positive yaw.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}
// Spherical interpolation of directions: the angle and the length are interpolated separately.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
}  // namespace Vec3

namespace Quat {
// The first number is w, the scalar part.
inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};
// Rotation by Euler angles in degrees (Z, then X, then Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// The axis may have any length; a near zero one gives identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
// Only the directions count, not the lengths. If either vector is near zero the result is
// identity.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Blends the components and renormalises, so unlike Slerp the turning speed varies slightly along
// the way.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Turns at most maxDegrees: 30 of a 90 degree gap is a slerp by one third.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Unsigned, from 0 to 180 degrees.
float Angle(const Quaternion& a, const Quaternion& b);
inline Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
}  // namespace Quat

// Channels normally run from 0 to 1, but nothing clamps them. The default is opaque black.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0..255 channels, as colours are usually written.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
    // Alpha is blended like the other channels, without weighting the colours by it.
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = Mathf::Clamp01(t);
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                     x.a + (y.a - x.a) * t);
    }
    Vector4 ToVector4() const { return Vector4(r, g, b, a); }
    bool operator==(const Color&) const = default;

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, clear;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    // The direction is not normalised, so distance counts in its lengths: with direction (0,0,2),
    // distance 3 lies 6 units along Z.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    // The max edges are excluded, so rectangles sharing an edge do not both claim a point on it. A
    // zero or negative size contains nothing.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
