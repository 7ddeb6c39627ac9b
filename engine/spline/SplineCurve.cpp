/*
 * Turns control points into cubic segments and answers queries by percent of arc length. SetPoints
 * drops everything derived from the old points, makes the segments, then the distance table and
 * the bounds tree. A query goes from percent to distance to the curve parameter u through
 * DistanceToU, and SampleAtU or the segment itself gives the point there. Project runs the other
 * way: the tree or the grid finds the nearest u, and UToDistance turns it back into a percent.
 * With fewer than two distinct points there are no segments, so the public queries test for that
 * before any table lookup.
 */
#include "engine/spline/SplineCurve.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kSamePoint = 1e-5;

glm::dvec3 D(const Vector3& v) {
    return glm::dvec3(v);
}

// Arc length of one table step by five-point Gauss-Legendre quadrature of the speed.
double ArcLength(const CubicSegment& s, double t0, double t1) {
    static constexpr double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                    0.9061798459386640};
    static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                    0.2369268850561891, 0.2369268850561891};
    // The nodes lie in [-1, 1], so mid + half * x maps them into [t0, t1]; the weights sum to 2,
    // which is why the sum is scaled by half the interval.
    const double half = 0.5 * (t1 - t0), mid = 0.5 * (t0 + t1);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) sum += w[i] * glm::length(s.Velocity(mid + half * x[i]));
    return sum * half;
}
}  // namespace

void SplineCurve::SetPoints(std::vector<Vector3> points, bool closed) {
    points_.clear();
    segments_.clear();
    table_.clear();
    buckets_.clear();
    length_ = 0.0;
    gridBuilt_ = false;
    // Each point is compared with the last one kept, not the last one given, so a run of tiny
    // steps still yields a point once it has moved far enough in total.
    for (const Vector3& p : points)
        if (points_.empty() || Vec3::Distance(p, points_.back()) > kSamePoint) points_.push_back(p);
    if (closed && points_.size() >= 2 && Vec3::Distance(points_.front(), points_.back()) <= kSamePoint)
        points_.pop_back();
    closed_ = closed && points_.size() >= 3;

    const int n = static_cast<int>(points_.size());
    if (n < 2) {
        // Building from no segments replaces the tree of the previous points.
        tree_.Build(segments_);
        return;
    }
    // Open ends continue straight, mirroring the second point through the first (and the last).
    auto point = [&](int i) -> glm::dvec3 {
        // Adding n before the second remainder keeps negative indices in range: with n = 4, -1
        // becomes 3 and 5 becomes 1.
        if (closed_) return D(points_[static_cast<size_t>((i % n + n) % n)]);
        if (i < 0) return 2.0 * D(points_[0]) - D(points_[1]);
        if (i >= n) return 2.0 * D(points_[n - 1]) - D(points_[n - 2]);
        return D(points_[static_cast<size_t>(i)]);
    };
    // A closed curve has one more segment, from the last point back to the first: four points give
    // four segments closed and three open.
    const int count = closed_ ? n : n - 1;
    segments_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        segments_.push_back(CubicSegment::CatmullRom(point(i - 1), point(i), point(i + 1), point(i + 2)));
    BuildTable();
    tree_.Build(segments_);
}

SplinePartGrid& SplineCurve::Grid() const {
    if (!gridBuilt_) {
        grid_.Build(tree_, length_);
        gridBuilt_ = true;
    }
    return grid_;
}

void SplineCurve::BuildTable() {
    const int steps = segmentCount() * kTableSteps;
    constexpr double h = 1.0 / kTableSteps;
    table_.assign(static_cast<size_t>(steps) + 1, 0.0);
    // Entry k belongs to segment k / 16 at t = (k % 16) / 16, so k = 35 starts at t = 3/16 of
    // segment 2. The extra last entry holds the full length.
    for (int k = 0; k < steps; ++k) {
        const CubicSegment& s = segments_[static_cast<size_t>(k / kTableSteps)];
        const double t0 = static_cast<double>(k % kTableSteps) * h;
        table_[k + 1] = table_[k] + ArcLength(s, t0, t0 + h);
    }
    length_ = table_.back();
    // Even distance buckets give the table entry to start from, so a lookup is constant time.
    bucketWidth_ = length_ / steps;
    buckets_.resize(static_cast<size_t>(steps));
    int k = 0;
    for (int b = 0; b < steps; ++b) {
        while (k + 1 < steps && table_[k + 1] <= b * bucketWidth_) ++k;
        buckets_[b] = k;
    }
}

double SplineCurve::StepDistance(int k, double x) const {
    constexpr double h = 1.0 / kTableSteps;
    const double t0 = static_cast<double>(k % kTableSteps) * h;
    return table_[k] + ArcLength(segments_[static_cast<size_t>(k / kTableSteps)], t0, t0 + x * h);
}

// Needs at least one segment. The bucket's entry lies at or before d, so the search for the table
// step goes forward only.
double SplineCurve::DistanceToU(double distance) const {
    const int steps = static_cast<int>(buckets_.size());
    const double d = std::clamp(distance, 0.0, length_);
    // At d = length_ the quotient is the bucket count itself, one past the end, hence the min.
    int k = buckets_[static_cast<size_t>(std::min(steps - 1, static_cast<int>(d / bucketWidth_)))];
    while (k + 1 < steps && table_[k + 1] < d) ++k;
    const double span = table_[k + 1] - table_[k];
    // A step without length would make the guess below divide by zero.
    if (span <= 0.0) return static_cast<double>(k) / kTableSteps;
    // Newton on the distance within the step (its derivative is the speed) from the
    // straight-line guess, bisecting if it strays.
    constexpr double h = 1.0 / kTableSteps;
    const CubicSegment& s = segments_[static_cast<size_t>(k / kTableSteps)];
    const double t0 = static_cast<double>(k % kTableSteps) * h;
    double lo = 0.0, hi = 1.0, x = std::clamp((d - table_[k]) / span, 0.0, 1.0);
    for (int iter = 0; iter < 16; ++iter) {
        const double err = StepDistance(k, x) - d;
        if (std::abs(err) <= 1e-11 * (1.0 + length_)) break;
        // Distance grows with x, so the sign of the error tells which side of the bracket [lo, hi]
        // to pull in.
        if (err > 0.0)
            hi = x;
        else
            lo = x;
        const double speed = glm::length(s.Velocity(t0 + x * h)) * h;
        double next = speed > 0.0 ? x - err / speed : 0.5 * (lo + hi);
        // Written as a negation so that a NaN also falls back to bisection.
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        x = next;
    }
    return (k + x) / kTableSteps;
}

double SplineCurve::UToDistance(double u) const {
    const int steps = static_cast<int>(buckets_.size());
    const double x = u * kTableSteps;
    // At the curve's end, u = segmentCount(), k is held to the last step and x - k becomes 1,
    // which gives the full length.
    const int k = std::clamp(static_cast<int>(std::floor(x)), 0, steps - 1);
    return StepDistance(k, std::clamp(x - k, 0.0, 1.0));
}

double SplineCurve::ClampPercent(double percent) const {
    if (!std::isfinite(percent)) return 0.0;
    // On a closed curve 1.25 becomes 0.25, -0.25 becomes 0.75, and 1 becomes 0.
    if (closed_) return percent - std::floor(percent);
    return std::clamp(percent, 0.0, 1.0);
}

SplineSample SplineCurve::SampleAtU(double u, double percent) const {
    // The end of the curve has u equal to the segment count; the min makes it t = 1 of the last
    // segment.
    const int seg = std::min(static_cast<int>(u), segmentCount() - 1);
    const double t = u - seg;
    const CubicSegment& s = segments_[static_cast<size_t>(seg)];
    glm::dvec3 v = s.Velocity(t);
    // Where the speed all but vanishes, the direction comes from the chord between two points just
    // either side, one-sided at a segment's end because t is held to [0, 1].
    if (glm::dot(v, v) < 1e-18) v = s.Position(std::min(t + 1e-4, 1.0)) - s.Position(std::max(t - 1e-4, 0.0));

    SplineSample out;
    out.position = Vector3(s.Position(t));
    out.percent = percent;
    out.forward = Vec3::Normalized(Vector3(v));
    if (out.forward == Vec3::zero) out.forward = Vec3::forward;
    // No roll: right is level; a vertical tangent borrows a fixed axis as Quat::LookRotation does.
    Vector3 r = glm::cross(Vec3::up, out.forward);
    if (glm::dot(r, r) < 1e-10f) {
        // The axis is chosen to be well away from parallel to forward; the second cross product
        // then leaves the part of that axis perpendicular to forward.
        r = glm::cross(std::abs(out.forward.x) < 0.9f ? Vec3::right : Vec3::forward, out.forward);
        r = glm::cross(out.forward, r);
    }
    out.right = glm::normalize(r);
    // Forward and right are perpendicular unit vectors, so up needs no normalizing.
    out.up = glm::cross(out.forward, out.right);
    return out;
}

SplineSample SplineCurve::Evaluate(double percent) const {
    const double p = ClampPercent(percent);
    if (segments_.empty()) {
        SplineSample out;
        if (!points_.empty()) out.position = points_[0];
        out.percent = p;
        return out;
    }
    return SampleAtU(DistanceToU(p * length_), p);
}

Vector3 SplineCurve::EvaluatePosition(double percent) const {
    if (segments_.empty()) return points_.empty() ? Vec3::zero : points_[0];
    const double u = DistanceToU(ClampPercent(percent) * length_);
    const int seg = std::min(static_cast<int>(u), segmentCount() - 1);
    return Vector3(segments_[static_cast<size_t>(seg)].Position(u - seg));
}

double SplineCurve::Project(const Vector3& point, double from, double to) const {
    // A bound that is not finite opens its side of the range: from becomes 0 and to becomes 1.
    from = std::isfinite(from) ? std::clamp(from, 0.0, 1.0) : 0.0;
    to = std::isfinite(to) ? std::clamp(to, 0.0, 1.0) : 1.0;
    if (from > to) std::swap(from, to);
    if (segments_.empty()) return from;
    const glm::dvec3 p = D(point);
    // The grid's runs hold the nearest point of the whole curve, which may lie outside a narrower
    // range, so a partial range goes to the tree. So does a point for which the grid returns no
    // runs.
    const std::span<const SplineBoundsTree::Run> runs = from == 0.0 && to == 1.0
                                                            ? Grid().Candidates(tree_, segments_, p)
                                                            : std::span<const SplineBoundsTree::Run>();
    double u;
    if (!runs.empty()) {
        u = tree_.NearestIn(segments_, p, runs);
    } else {
        const double u0 = from > 0.0 ? DistanceToU(from * length_) : 0.0;
        const double u1 = to < 1.0 ? DistanceToU(to * length_) : segmentCount();
        u = tree_.Nearest(segments_, p, u0, u1);
    }
    // The trip from percent to u and back can round just past a bound; the clamp keeps the
    // promised range.
    return std::clamp(UToDistance(u) / length_, from, to);
}

float SplineCurve::CalculateLength(double from, double to) const {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    // Percents are clamped, not wrapped, so on a closed curve 0.9 to 0.1 measures 0.8 of the
    // length, not the short way across the start.
    return static_cast<float>(std::abs(to - from) * length_);
}

double SplineCurve::Travel(double from, float distance) const {
    if (length_ <= 0.0) return ClampPercent(from);
    // On a closed curve of length 10, going 3 on from 0.9 gives 1.2, which wraps to 0.2.
    return ClampPercent(ClampPercent(from) + distance / length_);
}

float SplineCurve::PercentToDistance(double percent) const {
    // Unlike ClampPercent, this keeps 1 on a closed curve as the full length.
    return static_cast<float>(std::clamp(percent, 0.0, 1.0) * length_);
}

double SplineCurve::DistanceToPercent(float distance) const {
    return length_ > 0.0 ? std::clamp(distance / length_, 0.0, 1.0) : 0.0;
}

std::vector<SplineSample> SplineCurve::SampleEvenly(float spacing) const {
    std::vector<SplineSample> out;
    if (segments_.empty()) {
        if (!points_.empty()) out.push_back(Evaluate(0.0));
        return out;
    }
    // A spacing too fine to be meant is capped rather than exhausting memory; one that is not a
    // positive number gives the ends alone.
    constexpr double kMaxSamples = 1 << 20;
    // Rounding up keeps the gaps within the spacing: length 10 at spacing 3 gives four gaps of
    // 2.5, so five samples open and four closed.
    const double wanted = spacing > 0.0f ? std::ceil(length_ / spacing) : 1.0;
    // Clamped while still a double, since a huge count would not fit the int.
    const int n = static_cast<int>(std::clamp(wanted, 1.0, kMaxSamples));
    const int last = closed_ ? n - 1 : n;
    out.reserve(static_cast<size_t>(last) + 1);
    for (int i = 0; i <= last; ++i) {
        const double p = static_cast<double>(i) / n;
        out.push_back(SampleAtU(DistanceToU(p * length_), p));
    }
    return out;
}

}  // namespace engine
