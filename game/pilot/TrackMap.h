#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/Game.h"

namespace engine {
class Spline;
}

namespace game {

class CashGate;
class Gate;

// What lies on a level's track, as a pilot sees it: each thing at its distance along the track
// and its sideways offset, nearest first.
class TrackMap {
public:
    struct Thing {
        enum class Kind { Bill, CashGate, TransportGate, Road } kind;
        float s = 0.0f;          // world units along the track from its start
        float x = 0.0f;          // offset to the right of the centre line
        float halfWidth = 0.0f;  // half the width of its trigger across the track
        Ref<GameObject> object;
        const CashGate* cashGate = nullptr;
        const Gate* gate = nullptr;

        // A bill still lies on the track; a gate or a road still stands.
        bool there() const;
    };

    // Reads the bills, gates and road bands under `level`, measured along `track`.
    static TrackMap Read(const engine::Spline& track, Transform* level);

    const std::vector<Thing>& things() const { return things_; }
    // The index of the first thing further along than `s`.
    size_t FirstAfter(float s) const;
    // The first road band further along than `s`, or null.
    const Thing* RoadAfter(float s) const;

private:
    std::vector<Thing> things_;
};

}  // namespace game
