#pragma once
#include <initializer_list>

#include "game/runner/TransportType.h"

namespace game {

class Gate;

// The transports a pilot wants the transport gates to hand it. A gate that offers none of them,
// or only them, is left to the pilot's greed for bills.
class GateWish {
public:
    // Whatever the pile buys: the greedy pilot.
    static GateWish Any();
    // A ride of this kind wherever a gate offers one: the car, boat and flyer pilots.
    static GateWish Ride(TransportType kind);
    // On the road: on foot or in a car, never a boat or a flyer.
    static GateWish OnRoad();

    bool Wants(TransportType kind) const;
    // Whether the pile decides between a wanted transport and another at this gate.
    bool CaresAbout(const Gate& gate) const;
    // The bills a pile of `pile` is short of or over the nearest pile the gate answers with a wanted
    // transport: 0 when it gets one already, or when the gate is not cared about.
    double Miss(const Gate& gate, double pile) const;

private:
    explicit GateWish(std::initializer_list<TransportType> kinds);
    bool WantsBand(const Gate& gate, int band) const;

    unsigned kinds_ = 0;  // a bit per TransportType
};

}  // namespace game
