#pragma once
#include <optional>

#include "engine/spline/SplineCurve.h"
#include "game/content/LevelFile.h"

namespace game {

// The shape of a level's track as its file gives it, for the level checks (which see the file,
// not the built level): points along it and where a straight heading meets a band across it.
class TrackGeometry {
public:
    explicit TrackGeometry(const LevelData& level);

    const engine::SplineCurve& curve() const { return *curve_; }
    float length() const { return curve_->length(); }
    engine::SplineSample At(float fraction) const { return curve_->Evaluate(fraction); }

    // How far along `heading` (flattened) from `from` the line first crosses the band across the
    // track at `fraction`, reaching `halfLength` to each side of the centre line; none when it
    // misses or lies behind.
    std::optional<float> Crossing(const Vector3& from, const Vector3& heading, float fraction,
                                  float halfLength) const;

private:
    const engine::SplineCurve* curve_;
};

}  // namespace game
