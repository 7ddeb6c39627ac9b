#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/foundation/EventManager.h"
#include "game/report/RunHash.h"

namespace game {

// Records how a level went and appends it, as one JSON line, to a file when the level's scene is
// left: the level, its result, its times from the start event, the bills carried and the highest
// pile, the vehicles taken, drownings and the revive, the frames, the seed, a hash of the racers'
// positions and piles sampled every second of the race, the player's place and how each bot's race
// went, and the coins the run paid with the stored balance after them (read when the scene goes,
// after coins still flying are credited). A level that never ended leaves no line. One per scene.
class RunReport : public engine::Component {
public:
    std::string file;
    std::uint32_t seed = 0;
    // Also given each line as it is written (a recorded run keeps them), with or without a file.
    std::function<void(const std::string&)> written;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The line as it would be written now (null before the level ended), with the coins paid so far.
    std::optional<std::string> Line() const;
    // The hash of the level so far with the racers as they are now: how a run that stops before
    // its level ends is told apart from another.
    std::string Fingerprint() const;

private:
    void OnStart();
    void OnEnd(EndGameStatus status);
    void Sample();
    static void Sample(RunHash& into);
    static int Balance();

    int level_ = 0;
    std::string name_;
    bool started_ = false;
    float startTime_ = 0.0f;  // unscaled: the revive menu stops the race's clock, not this
    float raceStart_ = 0.0f;  // race time, for the samples
    int startFrame_ = 0;
    float nextSample_ = 0.0f;  // seconds of race time
    std::optional<float> arrival_;
    std::int64_t peakPile_ = 0;
    std::optional<EndGameStatus> end_;
    int balanceAtStart_ = 0;
    nlohmann::ordered_json line_;
    RunHash hash_;
};

}  // namespace game
