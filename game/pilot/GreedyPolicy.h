#pragma once
#include "game/pilot/PilotPolicy.h"

namespace game {

// Looks ahead a fixed distance and picks the line that leaves the biggest pile at its end: two
// straight lines, one for the near half and one for the far half, over a grid of offsets, each
// run through the bills, the cash gates and the transport gates on the way. A transport that would
// leave the player with fewer than two bills before the road counts as a loss. Ties go to one
// straight line over a late swerve, then to the line that steers least.
class GreedyPolicy final : public PilotPolicy {
public:
    static constexpr float kHorizon = 70.0f;   // world units looked ahead
    static constexpr float kLaneStep = 0.25f;  // spacing of the offsets tried
    static constexpr float kBillReach = 0.6f;  // sideways distance at which a bill is sure to be taken

    std::optional<float> Target(const PilotView& view) override;

    // The pile the line (`near` up to s + split, then `far`) is expected to leave at the horizon;
    // a predicted drowning scores far below any pile.
    static double Score(const PilotView& view, float nearLane, float farLane, float split);
};

}  // namespace game
