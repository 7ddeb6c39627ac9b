#pragma once
#include <initializer_list>

#include "game/config/TransportType.h"

namespace game {

class Gate;

// The transports a pilot wants the transport gates to hand it, and whether it wants them with as
// few bills as they take. A gate that offers none of them, or only them, is left to the pilot's
// greed for bills.
class GateWish {
public:
    // Bills over a ride's threshold a ride pilot takes as well: rows of bills rarely end on it, and
    // bots may take bills it counts on.
    static constexpr double kRideMargin = 3.0;

    // Whatever the pile buys: the greedy pilot.
    static GateWish Any();
    // A ride of this kind wherever a gate offers one, taken with the bills its band starts at: the
    // car, boat and flyer pilots.
    static GateWish Ride(TransportType kind);
    // On the road: on foot or in a car, never a boat or a flyer.
    static GateWish OnRoad();

    bool Wants(TransportType kind) const;
    // Whether the pile decides between a wanted transport and another at this gate.
    bool CaresAbout(const Gate& gate) const;
    // The bills a pile of `pile` is short of or over the nearest pile the gate answers with a wanted
    // transport: 0 when it gets one already, or when the gate is not cared about.
    double Miss(const Gate& gate, double pile) const;
    // For a wish of just enough bills, the bills a pile that gets a wanted transport carries over
    // the threshold of the band it falls in; 0 for the other wishes, and where Miss is not.
    double Surplus(const Gate& gate, double pile) const;

private:
    GateWish(std::initializer_list<TransportType> kinds, bool justEnough);
    bool WantsBand(const Gate& gate, int band) const;

    unsigned kinds_ = 0;  // a bit per TransportType
    bool justEnough_ = false;
};

}  // namespace game
