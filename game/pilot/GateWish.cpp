#include "game/pilot/GateWish.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/runner/Gate.h"

namespace game {

GateWish::GateWish(std::initializer_list<TransportType> kinds) {
    for (TransportType kind : kinds) kinds_ |= 1u << static_cast<unsigned>(kind);
}

GateWish GateWish::Any() {
    return GateWish{TransportType::Track, TransportType::Ground, TransportType::Water, TransportType::Fly};
}

GateWish GateWish::Ride(TransportType kind) {
    return GateWish{kind};
}

GateWish GateWish::OnRoad() {
    return GateWish{TransportType::Track, TransportType::Ground};
}

bool GateWish::Wants(TransportType kind) const {
    return (kinds_ >> static_cast<unsigned>(kind)) & 1u;
}

bool GateWish::WantsBand(const Gate& gate, int band) const {
    return band >= 0 && band < static_cast<int>(gate.transports.size()) &&
           Wants(gate.transports[static_cast<size_t>(band)].transport.type);
}

bool GateWish::CaresAbout(const Gate& gate) const {
    // Only the bands a pile can fall in count: the gate's own choice decides which those are.
    bool wanted = false, other = false;
    auto look = [&](double pile) { (WantsBand(gate, gate.BandFor(pile)) ? wanted : other) = true; };
    look(0.0);
    for (float t : gate.moneyCount) look(std::ceil(t));
    return wanted && other;
}

double GateWish::Miss(const Gate& gate, double pile) const {
    if (WantsBand(gate, gate.BandFor(pile)) || !CaresAbout(gate)) return 0.0;
    // Bands change at the thresholds: the nearest wanted pile is the first whole pile at one, or
    // the last below one.
    double best = std::numeric_limits<double>::infinity();
    for (float t : gate.moneyCount) {
        const double at = std::ceil(t), below = at - 1.0;
        if (at > pile && WantsBand(gate, gate.BandFor(at))) best = std::min(best, at - pile);
        if (below < pile && below >= 0.0 && WantsBand(gate, gate.BandFor(below)))
            best = std::min(best, pile - below);
    }
    return std::isinf(best) ? 0.0 : best;
}

}  // namespace game
