#include "engine/spline/CubicSegment.h"

#include <cmath>

namespace engine {

CubicSegment CubicSegment::CatmullRom(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& p2,
                                      const glm::dvec3& p3) {
    // Knot spacing is the square root of the chord length (alpha = 1/2).
    const double d0 = std::sqrt(glm::length(p1 - p0));
    const double d1 = std::sqrt(glm::length(p2 - p1));
    const double d2 = std::sqrt(glm::length(p3 - p2));
    // Tangents at p1 and p2 in knot units, then scaled to the piece's t in [0, 1].
    glm::dvec3 m1 = (p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1;
    glm::dvec3 m2 = (p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2;
    m1 *= d1;
    m2 *= d1;
    CubicSegment s;
    s.a = 2.0 * p1 - 2.0 * p2 + m1 + m2;
    s.b = -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2;
    s.c = m1;
    s.d = p1;
    return s;
}

void CubicSegment::BezierHull(double t0, double t1, glm::dvec3 out[4]) const {
    const double h = t1 - t0;
    // The same cubic in s in [0, 1] with t = t0 + h s.
    const glm::dvec3 d0 = Position(t0);
    const glm::dvec3 c0 = Velocity(t0) * h;
    const glm::dvec3 b0 = Acceleration(t0) * (0.5 * h * h);
    const glm::dvec3 a0 = a * (h * h * h);
    out[0] = d0;
    out[1] = d0 + c0 / 3.0;
    out[2] = d0 + (2.0 * c0 + b0) / 3.0;
    out[3] = a0 + b0 + c0 + d0;
}

}  // namespace engine
