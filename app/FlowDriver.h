#pragma once
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/rx/Observable.h"

namespace app {

struct FlowOptions {
    bool autoplay = false;   // tap start, and take the way on from every end menu
    float endAfter = -1.0f;  // seconds after the start at which the level ends (< 0: never)
    bool endWin = true;
};

// Plays the flow of a run without a player's hand (headless demos, flow checks) and offers the
// debug keys: W wins and L loses the level at once, R opens the revive menu. One is made for
// every scene load.
class FlowDriver : public engine::Component {
public:
    FlowOptions options;

    void Start() override;
    void Update() override;

private:
    void End(bool win);
    engine::Subscription tap_, end_, next_;
};

// Adds a FlowDriver with `options` to every scene as it loads, while the connection is held.
engine::Connection InstallFlowDriver(const FlowOptions& options);

}  // namespace app
