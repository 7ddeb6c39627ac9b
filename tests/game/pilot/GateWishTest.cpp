// Which pile each pilot wants at a transport gate: the bills it is short of or over the bands it
// wishes, for the bands a gate hands out, and for a ride pilot the bills it carries past the ride's
// threshold and a few more.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/config/RunnerConfig.h"
#include "game/pilot/GateWish.h"
#include "game/runner/Gate.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

struct Case {
    std::vector<float> moneyCount;
    std::vector<TransportType> transports;
    const char* wish;
    double pile;
    double miss;
    double surplus = 0.0;
};

GateWish Wish(const std::string& name) {
    if (name == "car") return GateWish::Ride(TransportType::Ground);
    if (name == "boat") return GateWish::Ride(TransportType::Water);
    if (name == "flyer") return GateWish::Ride(TransportType::Fly);
    if (name == "road") return GateWish::OnRoad();
    return GateWish::Any();
}

}  // namespace

TEST(GateWish, MissIsTheBillsToTheNearestWishedBandAndSurplusTheBillsPastARidesThreshold) {
    using T = TransportType;
    const std::vector<float> shipped{10, 30, 30};
    const std::vector<T> carOrBoat{T::Track, T::Ground, T::Water};
    const double m = GateWish::kRideMargin;
    const Case cases[] = {
        // Car from 10 to 29, a boat from 30 up. A ride pilot wants its band, and in it no more than
        // a few bills over the band's threshold.
        {shipped, carOrBoat, "car", 4, 6},
        {shipped, carOrBoat, "car", 10, 0},
        {shipped, carOrBoat, "car", 10 + m, 0},
        {shipped, carOrBoat, "car", 29, 0, 19 - m},
        {shipped, carOrBoat, "car", 30, 1},
        {shipped, carOrBoat, "car", 45, 16},
        {shipped, carOrBoat, "car", 29.5, 0, 19.5 - m},  // a car spends bit by bit: 29.5 is not 30 yet
        {shipped, carOrBoat, "boat", 0, 30},
        {shipped, carOrBoat, "boat", 29, 1},
        {shipped, carOrBoat, "boat", 30 + m, 0},
        {shipped, carOrBoat, "boat", 500, 0, 470 - m},  // the top band too: no more than the boat needs
        {shipped, carOrBoat, "flyer", 12, 0},           // no flyer here: the pile is free
        // The road and greedy take whole bands.
        {shipped, carOrBoat, "road", 0, 0},
        {shipped, carOrBoat, "road", 29, 0},
        {shipped, carOrBoat, "road", 31, 2},
        {shipped, carOrBoat, "greedy", 31, 0},
        {shipped, carOrBoat, "greedy", 500, 0},
        // On foot below 15, a flyer above: the road wants 14 at most.
        {{15, 35}, {T::Track, T::Fly}, "road", 35, 21},
        {{15, 35}, {T::Track, T::Fly}, "flyer", 3, 12},
        {{15, 35}, {T::Track, T::Fly}, "flyer", 40, 0, 25 - m},
        // A car band first: its threshold is no bills at all.
        {{14, 14}, {T::Ground, T::Water}, "car", 13, 0, 13 - m},
        {{14, 14}, {T::Ground, T::Water}, "boat", 20, 0, 6 - m},
        // A first threshold of 0 hands out no first band: every pile gets the car, and the pile is free.
        {{0, 20}, {T::Track, T::Ground}, "road", 0, 0},
        {{0, 20}, {T::Track, T::Ground}, "car", 0, 0},
        {{0, 20}, {T::Track, T::Ground}, "car", 50, 0},
        // The last threshold's band takes all above it: the boat listed after it is never handed out.
        {{10, 30}, carOrBoat, "boat", 40, 0},
        {{10, 30}, carOrBoat, "car", 40, 0, 30 - m},
        // Fractional thresholds: 10.5 gives the car from 11 bills.
        {{10.5f, 30}, carOrBoat, "car", 10, 1},
        {{10.5f, 30}, carOrBoat, "car", 20, 0, 9 - m},
        {{10.5f, 30}, carOrBoat, "road", 10, 0},
        // Two car bands around a boat: the nearer counts, and the threshold of the one the pile is in.
        {{10, 20, 40, 40}, {T::Track, T::Ground, T::Water, T::Ground}, "car", 22, 3},
        {{10, 20, 40, 40}, {T::Track, T::Ground, T::Water, T::Ground}, "car", 38, 2},
        {{10, 20, 40, 40}, {T::Track, T::Ground, T::Water, T::Ground}, "car", 50, 0, 10 - m},
    };
    testing_support::TestWorld world;
    world.LoadScene([] {});
    world.Step();
    auto* gate = GameObject::Create("Gate")->AddComponent<Gate>();
    for (const Case& c : cases) {
        gate->moneyCount = c.moneyCount;
        gate->transports.clear();
        for (T kind : c.transports) gate->transports.push_back({RunnerConfig::Shared().transports.Get(kind)});
        SCOPED_TRACE(std::string(c.wish) + " with " + std::to_string(c.pile) + " bills, thresholds from " +
                     std::to_string(c.moneyCount.front()));
        EXPECT_DOUBLE_EQ(Wish(c.wish).Miss(*gate, c.pile), c.miss);
        EXPECT_DOUBLE_EQ(Wish(c.wish).Surplus(*gate, c.pile), c.surplus);
    }
}
