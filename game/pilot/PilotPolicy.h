#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/config/Transport.h"
#include "game/pilot/TrackMap.h"

namespace game {

// A bot on the track near the player. Running into it on foot takes its whole pile.
struct PilotRival {
    float s = 0.0f;      // distance along the track
    float x = 0.0f;      // sideways offset
    float speed = 0.0f;  // forward speed now
    std::int64_t pile = 0;
};

// What a pilot knows of the race at a frame: where the player runs, how fast, with how much cash,
// and what lies ahead.
struct PilotView {
    float s = 0.0f;            // distance along the track
    float x = 0.0f;            // sideways offset
    float speed = 0.0f;        // forward speed now
    float border = 0.0f;       // the largest offset the runner steers to
    float racerRadius = 0.0f;  // half the width of the racer's trigger
    float steerSpeed = 0.0f;   // sideways units per second the pilot's finger gives at most
    std::int64_t pile = 0;
    std::int64_t pileCap = 0;
    bool inCar = false;
    Transport track;  // the transport on foot
    const TrackMap* map = nullptr;
    std::vector<PilotRival> rivals;
};

// Decides where the player should run. Nothing: leave the finger off the screen.
class PilotPolicy {
public:
    virtual ~PilotPolicy() = default;
    virtual std::optional<float> Target(const PilotView& view) = 0;

    // The policies `--pilot` takes, by name; null for an unknown name.
    static std::unique_ptr<PilotPolicy> Make(const std::string& name);
    static const std::vector<std::string>& Names();
};

// Never steers: the runner keeps the line it starts on.
class CenterPolicy final : public PilotPolicy {
public:
    std::optional<float> Target(const PilotView&) override { return std::nullopt; }
};

}  // namespace game
