#pragma once
#include "game/config/Transport.h"
#include "game/runner/WaterEntry.h"

namespace game {

// What a transport gate asks of a bot that runs through it: its transport state machine
// (the bot's TransportStateChanger, on the bot's object or above it).
class IGateBot {
public:
    virtual ~IGateBot() = default;
    // Where the bot leaves the track when it takes a boat, and the heading of a boat or a flyer;
    // told before ChangeState.
    virtual void SetBoatTarget(const WaterEntry& boatPoint) = 0;
    virtual void ChangeState(const Transport& transport) = 0;
};

}  // namespace game
