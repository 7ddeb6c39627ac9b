#pragma once
#include <string>

#include "game/config/TransportType.h"

namespace game {

// One way of moving along the race, as content/config/transports.json describes it. While a racer
// uses a paid transport its stack spends one bill every 1 / interval seconds.
struct Transport {
    // The entry's name in the catalogue ("Track", "Car", "Boat", "Flyer"): what gates and reports say.
    std::string name;
    TransportType type = TransportType::Ground;
    int price = 0;                // bills; shown on the gates' signs and used by the bots' flight
    float transportSpeed = 0.0f;  // world units per second
    float interval = 1.0f;        // spending rate, bills per second

    TransportType Type() const { return type; }
};

}  // namespace game
