#pragma once
#include "game/pilot/GateWish.h"
#include "game/pilot/PilotPolicy.h"

namespace game {

// Looks ahead and picks the line that leaves the biggest pile at its end: two straight lines, one
// for the near half and one for the far half, over a grid of offsets, each run through the bills,
// the cash gates and the transport gates on the way. A transport that would leave the player with
// fewer than two bills before the road counts as a loss. Before the pile, a line must bring to each
// transport gate a pile that buys what the wish wants (or come nearest), counting every bill it may
// touch and the piles of the bots it may run into, then carry as few bills past what the wish wants
// them with: for a gate the wish cares about the look reaches past the horizon to it, as bills
// gathered early cannot be given back at the gate. Ties go to one straight line over a late
// swerve, then to the line that steers least.
class GreedyPolicy final : public PilotPolicy {
public:
    static constexpr float kHorizon = 70.0f;   // world units looked ahead
    static constexpr float kLaneStep = 0.25f;  // spacing of the offsets tried
    static constexpr float kBillReach = 0.6f;  // sideways distance at which a bill is sure to be taken

    explicit GreedyPolicy(GateWish wish = GateWish::Any()) : wish_(wish) {}

    std::optional<float> Target(const PilotView& view) override;

private:
    // What a line (`near` up to s + split, then `far`) is expected to come to.
    struct Outcome {
        double miss = 0.0;     // bills off the wished bands, summed over the transport gates passed
        double surplus = 0.0;  // bills past the wished ones in the wished bands, summed likewise
        double pile = 0.0;     // left at the end; a predicted drowning scores far below any pile
    };
    // Where the player would catch up with a bot (or a bot with the player) at today's speeds.
    struct Meeting {
        float s = 0.0f, x = 0.0f;
        double pile = 0.0;
    };
    // What every line of a plan runs through, looked up once per plan: the things still there
    // just behind the racer (a bill there may still touch its side) and ahead of it up to the end
    // of the look (`end`, from LookUntil), nearest first, and the meetings with bots.
    struct Plan {
        std::vector<const TrackMap::Thing*> behind, ahead;
        std::vector<Meeting> meetings;
        float end = 0.0f;
    };
    class Line;
    // A line's outcome up to the plan's end.
    Outcome Score(const PilotView& view, const Plan& plan, float nearLane, float farLane, float split) const;
    // Takes `line` through the things ahead from `next` on that lie no further than `until`;
    // false when it drowns on the way.
    static bool Run(Line& line, const Plan& plan, size_t& next, float until);
    // The rest of the line's way, from `next` to the plan's end, and what it comes to.
    static Outcome Finish(Line& line, const Plan& plan, size_t next);
    static void Meetings(const PilotView& view, std::vector<Meeting>& meetings);
    // Where the look of a line ends: the horizon, or the first gate past it the wish cares about.
    float LookUntil(const PilotView& view) const;

    GateWish wish_;
    Plan plan_;                 // kept from plan to plan for its storage
    std::vector<float> lanes_;  // likewise
};

}  // namespace game
