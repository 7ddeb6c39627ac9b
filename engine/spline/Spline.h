#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/spline/SplineCurve.h"

namespace engine {

// A spline on a scene object (a level's track): control points in the object's local space, every
// query in world space. Followers and other holders keep a Ref<Spline>, so a destroyed level
// leaves them with no spline instead of a dangling one. Moving the object rebuilds the world
// curve on the next query, at a cost that grows with the number of points: keep tracks still.
// World curves come from SplineCurveCache, so the same track loaded again is not rebuilt.
class Spline final : public Component {
public:
    Spline();

    void SetPoints(std::vector<Vector3> localPoints, bool closed);
    const std::vector<Vector3>& points() const { return points_; }
    bool closed() const { return curve().closed(); }
    // The curve in world space, brought up to date with the object's pose.
    const SplineCurve& curve() const;
    // Bumped whenever the world curve changes (new points or a moved object).
    unsigned version() const;

    float length() const { return curve().length(); }
    SplineSample Evaluate(double percent) const { return curve().Evaluate(percent); }
    Vector3 EvaluatePosition(double percent) const { return curve().EvaluatePosition(percent); }
    double Project(const Vector3& worldPoint, double from = 0.0, double to = 1.0) const {
        return curve().Project(worldPoint, from, to);
    }
    float CalculateLength(double from = 0.0, double to = 1.0) const {
        return curve().CalculateLength(from, to);
    }
    double Travel(double from, float distance) const { return curve().Travel(from, distance); }
    float PercentToDistance(double percent) const { return curve().PercentToDistance(percent); }
    double DistanceToPercent(float distance) const { return curve().DistanceToPercent(distance); }
    std::vector<SplineSample> SampleEvenly(float spacing) const { return curve().SampleEvenly(spacing); }

private:
    void Refresh() const;

    std::vector<Vector3> points_;
    bool closed_ = false;
    mutable std::shared_ptr<const SplineCurve> world_;
    mutable bool stale_ = true;
    mutable unsigned poseVersion_ = 0;
    mutable unsigned version_ = 0;
};

}  // namespace engine
