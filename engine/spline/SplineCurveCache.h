#pragma once
#include <memory>
#include <vector>

#include "engine/spline/SplineCurve.h"

namespace engine {

// Built curves by their points and closedness, so a level loaded again (a retry, a reload) finds
// its track with the projection grid already made instead of spending milliseconds on it. Keeps
// the few most recently asked for; a curve stays alive while a spline still holds it.
class SplineCurveCache {
public:
    static constexpr std::size_t kCapacity = 4;

    static std::shared_ptr<const SplineCurve> Get(const std::vector<Vector3>& points, bool closed);
    static std::size_t size();
};

}  // namespace engine
