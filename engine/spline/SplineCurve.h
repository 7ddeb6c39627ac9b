#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/spline/CubicSegment.h"
#include "engine/spline/SplineBoundsTree.h"
#include "engine/spline/SplinePartGrid.h"
#include "engine/spline/SplineSample.h"

namespace engine {

// A centripetal Catmull-Rom curve through control points, open or closed, with an arc-length
// table. A percent is a fraction of the length (0 at the first point, 1 at the end; on a closed
// curve 1 is the start again), so equal steps of percent are equal distances along the curve.
// Plain data: it works in whatever space its points are given in.
class SplineCurve {
public:
    SplineCurve() = default;
    SplineCurve(std::vector<Vector3> points, bool closed) { SetPoints(std::move(points), closed); }

    // Consecutive duplicates are merged (and a closed curve's repeated first point). A closed
    // curve needs three distinct points and is open with fewer.
    void SetPoints(std::vector<Vector3> points, bool closed);
    const std::vector<Vector3>& points() const { return points_; }
    bool closed() const { return closed_; }
    int segmentCount() const { return static_cast<int>(segments_.size()); }
    float length() const { return static_cast<float>(length_); }

    SplineSample Evaluate(double percent) const;
    Vector3 EvaluatePosition(double percent) const;
    // The percent of the point nearest to `point` among the percents in [from, to] (swapped when
    // given the other way round). Exact; near the curve over the whole of it, the cost hardly
    // depends on the number of points, elsewhere it grows with its log.
    double Project(const Vector3& point, double from = 0.0, double to = 1.0) const;
    // Tiles of the projection grid made so far: a projection makes only the tile it falls in.
    int gridTilesMade() const { return grid_.tilesMade(); }
    // World length of the curve between two percents, whichever comes first.
    float CalculateLength(double from = 0.0, double to = 1.0) const;
    // The percent `distance` further along from `from` (back for a negative distance); an open
    // curve stops at its ends, a closed one wraps.
    double Travel(double from, float distance) const;
    float PercentToDistance(double percent) const;
    double DistanceToPercent(float distance) const;
    // Samples at even distances at most `spacing` apart, from the start to the end (a closed curve
    // leaves out the end, which is the start again): the rails of an extruded strip.
    std::vector<SplineSample> SampleEvenly(float spacing) const;

private:
    static constexpr int kTableSteps = 16;  // arc-length entries per segment

    double ClampPercent(double percent) const;
    // Parameter u (segment index + t) from a distance and back; exact inverses of each other.
    double DistanceToU(double distance) const;
    double UToDistance(double u) const;
    // Distance at x in [0, 1] of table step k, integrated from the step's start, so percent is
    // the arc length itself and not an interpolation of it.
    double StepDistance(int k, double x) const;
    SplineSample SampleAtU(double u, double percent) const;
    void BuildTable();
    // Made at the first projection over the whole curve: curves that are only walked along (the
    // level checks') never pay for it.
    SplinePartGrid& Grid() const;

    std::vector<Vector3> points_;
    bool closed_ = false;
    std::vector<CubicSegment> segments_;
    std::vector<double> table_;  // distance at u = k / kTableSteps
    std::vector<int> buckets_;   // per even distance step, the last table entry at or before it
    double bucketWidth_ = 1.0;
    double length_ = 0.0;
    SplineBoundsTree tree_;
    mutable SplinePartGrid grid_;  // whole-curve projections near the curve
    mutable bool gridBuilt_ = false;
};

}  // namespace engine
