#pragma once
#include "game/config/Transport.h"

namespace game {

// One band of a transport gate: the transport handed to a racer whose money falls in it.
struct TransportInGate {
    Transport transport;
};

}  // namespace game
