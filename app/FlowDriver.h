#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/rx/Observable.h"

namespace app {

struct FlowOptions {
    bool autoplay = false;   // a pilot plays: taps the menus and steers
    std::string pilot;       // its policy
    float endAfter = -1.0f;  // seconds after the start at which the level ends (< 0: never)
    bool endWin = true;
    std::string report;      // set: a line per level appended to this file
    std::uint32_t seed = 0;  // for the report
    int levels = -1;         // >= 1: the run quits when a scene loads after that many ended levels
    // Told the index of each level as it becomes ready, and each report line as it is written
    // (set: the report is made even without a file).
    std::function<void(int level)> levelReady;
    std::function<void(const std::string& line)> reportLine;
};

// Logs the flow of a run, ends levels on a timer when asked (headless demos, flow checks) and, with
// DebugMode on, offers the debug keys while a race runs: W wins and L loses the level at once, R
// makes the revive offer of a drowning. One is made for every scene load, with the pilot and the
// report when they are asked for.
class FlowDriver : public engine::Component {
public:
    FlowOptions options;
    std::shared_ptr<int> endedLevels;  // counted by the drivers of every scene of the run

    void Start() override;
    void Update() override;

private:
    static bool DebugKeysOn();
    void End(bool win);
    engine::Subscription end_;
    bool racing_ = false;
};

// Adds a FlowDriver with `options` to every scene as it loads, while the connection is held, or
// quits the engine instead once `options.levels` levels have ended.
engine::Connection InstallFlowDriver(const FlowOptions& options);

}  // namespace app
