/*
 * Turns local control points into a world-space curve lazily. SetPoints filters the input and
 * marks the curve stale; curve() and version() both go through Refresh, which rebuilds only when
 * that flag is set or the transform's pose version has moved on. The state Refresh writes is
 * mutable, so even const queries can change it.
 */
#include "engine/spline/Spline.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineCurveCache.h"

namespace engine {

Spline::Spline() : Component(false) {}

void Spline::SetPoints(std::vector<Vector3> localPoints, bool closed) {
    const std::string who = "Spline '" + (gameObject() ? gameObject()->name : name) + "': ";
    points_.clear();
    points_.reserve(localPoints.size());
    for (size_t i = 0; i < localPoints.size(); ++i) {
        const Vector3& p = localPoints[i];
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            points_.push_back(p);
        else
            Debug::LogError(
                who + "control point " + std::to_string(i) + " is not a finite number; it is left out", this);
    }
    closed_ = closed;
    // Must come before curve() below, so the checks judge the new points and not the previous
    // curve.
    stale_ = true;
    const SplineCurve& c = curve();
    if (c.segmentCount() == 0)
        Debug::LogError(who + "needs at least 2 distinct control points, has " +
                            std::to_string(c.points().size()) + "; every query answers with its first point",
                        this);
    else if (closed && !c.closed())
        Debug::LogWarning(who + "a closed spline needs 3 distinct control points; this one is open", this);
}

const SplineCurve& Spline::curve() const {
    Refresh();
    // A later rebuild repoints world_, so fetch the reference again after a move or SetPoints.
    return *world_;
}

unsigned Spline::version() const {
    // Refreshing first lets a caller that only polls the version notice a move.
    Refresh();
    return version_;
}

void Spline::Refresh() const {
    const Transform* t = transform();
    if (!stale_ && (!t || t->poseVersion() == poseVersion_)) return;
    // A copy, because transforming points_ itself would compound the pose on each rebuild.
    std::vector<Vector3> world = points_;
    if (t) {
        // Read the version before the matrix: reading the matrix is what makes a later move count.
        poseVersion_ = t->poseVersion();
        const Matrix4x4& m = t->localToWorldMatrix();
        if (m != Matrix4x4(1.0f))
            for (Vector3& p : world) p = Vector3(m * Vector4(p, 1.0f));
    }
    world_ = SplineCurveCache::Get(world, closed_);
    stale_ = false;
    // Counts rebuilds, not differences in shape: the first query yields 1, and a move yields 2
    // even if the curve comes out equal.
    ++version_;
}

}  // namespace engine
