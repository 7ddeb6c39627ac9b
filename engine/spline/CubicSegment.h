#pragma once
#include <glm/glm.hpp>

namespace engine {

// One piece of a spline as a cubic polynomial in t in [0, 1]: C(t) = ((a t + b) t + c) t + d.
// Doubles, so a track a few kilometres long still resolves well below a millimetre.
struct CubicSegment {
    glm::dvec3 a{0.0}, b{0.0}, c{0.0}, d{0.0};

    glm::dvec3 Position(double t) const { return ((a * t + b) * t + c) * t + d; }
    glm::dvec3 Velocity(double t) const { return (3.0 * a * t + 2.0 * b) * t + c; }
    glm::dvec3 Acceleration(double t) const { return 6.0 * a * t + 2.0 * b; }

    // The centripetal Catmull-Rom piece from p1 to p2 (no cusps or self-intersections within a
    // piece). Neighbouring points must differ.
    static CubicSegment CatmullRom(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& p2,
                                   const glm::dvec3& p3);

    // Bezier control points of the part [t0, t1]; their box bounds that part of the curve.
    void BezierHull(double t0, double t1, glm::dvec3 out[4]) const;
};

}  // namespace engine
