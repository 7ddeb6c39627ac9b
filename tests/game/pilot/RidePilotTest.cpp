// The ride pilots in a race: they bring a transport gate the bills its band starts at, where the
// greedy pilot brings all it can.
#include <gtest/gtest.h>

#include "game/pilot/GateWish.h"
#include "game/pilot/Pilot.h"
#include "game/pilot/PilotPolicy.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

struct RidePilot : RaceScene {
    // Three rows of ten bills, then a gate with a boat from 20 bills (its top band) and a short crossing.
    void Race(const char* policy) {
        Load(R"({"type": "bills", "at": 0.05, "offset": -1.5, "count": 10},
                {"type": "bills", "at": 0.12, "offset": -1.5, "count": 10},
                {"type": "bills", "at": 0.2, "offset": -1.5, "count": 10},
                {"type": "transportGate", "at": 0.3, "moneyCount": [10, 20, 20],
                 "transports": ["Track", "Car", "Boat"], "side": "right"},
                {"type": "road", "at": 0.4})");
        GameObject::Create("Pilot")->AddComponent<Pilot>()->policy = PilotPolicy::Make(policy);
        world.Step();
        StartRace();
    }
};

TEST_F(RidePilot, BringsTheGateWhatItsBandNeedsWhereGreedyBringsAllItCan) {
    const auto margin = static_cast<std::int64_t>(GateWish::kRideMargin);
    struct Case {
        const char* policy;
        std::int64_t least, most;
        TransportType takes;
    };
    const Case cases[] = {
        {"greedy", 30, 30, TransportType::Water},
        {"boat", 20, 20 + margin, TransportType::Water},
        {"car", 10, 10 + margin, TransportType::Ground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        Race(c.policy);
        ASSERT_TRUE(RunTo(0.3f * kLength - 1.0f));
        EXPECT_GE(stack()->AmountMoney(), c.least);
        EXPECT_LE(stack()->AmountMoney(), c.most);
        EXPECT_TRUE(world.StepUntil([&] { return Current(c.takes); }, 60));
    }
}

}  // namespace
}  // namespace runner_test
