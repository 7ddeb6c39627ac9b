/*
 * Answers where a straight path meets a band laid across the track, working on a curve built from
 * the level's points.
 */
#include "game/content/TrackGeometry.h"

#include <cmath>

namespace game {
namespace {

// The curve of the last level checked: its checks come one item after another.
const engine::SplineCurve& CurveOf(const LevelData& level) {
    static std::vector<Vector3> points;
    static bool closed = false;
    static engine::SplineCurve curve;
    // The curve is rebuilt only when the points or the closed flag differ. It is shared, so a
    // TrackGeometry should be used before one is made for another level.
    if (points != level.track.points || closed != level.track.closed || curve.points().empty()) {
        points = level.track.points;
        closed = level.track.closed;
        curve.SetPoints(points, closed);
    }
    return curve;
}

}  // namespace

TrackGeometry::TrackGeometry(const LevelData& level) : curve_(&CurveOf(level)) {}

std::optional<float> TrackGeometry::Crossing(const Vector3& from, const Vector3& heading, float fraction,
                                             float halfLength) const {
    engine::SplineSample band = At(fraction);
    // In the ground plane: from + t * d = centre + u * r.
    Vector2 o(from.x, from.z), d(heading.x, heading.z), c(band.position.x, band.position.z),
        r(band.right.x, band.right.z);
    if (glm::length(d) < 1e-6f || glm::length(r) < 1e-6f) return std::nullopt;
    d = glm::normalize(d);
    r = glm::normalize(r);
    // Solves t * d - u * r = centre - from by Cramer's rule. From (0, 0) heading (0, 1), with the
    // centre at (2, 10) and right (1, 0), det is 1, t is 10 and u is -2.
    float det = d.x * -r.y - d.y * -r.x;
    if (std::abs(det) < 1e-6f) return std::nullopt;
    Vector2 w = c - o;
    float t = (w.x * -r.y - w.y * -r.x) / det;
    float u = (d.x * w.y - d.y * w.x) / det;
    if (t <= 0.0f || std::abs(u) > halfLength) return std::nullopt;
    return t;
}

}  // namespace game
