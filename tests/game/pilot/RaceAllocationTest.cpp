// What a steady race costs the heap: the longest shipped level played by the pilot headless, as
// `--headless --autoplay` plays it.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/pilot/PilotRace.h"
#include "tests/support/HeapCount.h"

namespace {

// The counted frames (apart, so a profiler can be pointed at them): how many ran.
[[gnu::noinline]] int StepRace(pilot_race::Race& race, int frames) {
    int ran = 0;
    for (; ran < frames && race.Racing(); ++ran) race.world.Step();
    return ran;
}

}  // namespace

// Most of what is left is the game's own: bills made again on a vehicle and moved between piles,
// the gates' latches and the vehicles' timers. The frame itself allocates nothing.
TEST(RaceAllocations, ASteadyRaceAllocatesAtMostFourTimesAFrame) {
    pilot_race::Race race(pilot_race::LongestLevel());
    race.Begin();
    // Frames 600 to 3600 of the run: past the start (the pilot's map, the first tiles of the
    // projection grid, the pools filling) and before the finish.
    ASSERT_TRUE(race.world.StepUntil([] { return engine::Time::frameCount() >= 600; }, 600));
    const long before = testing_support::HeapAllocations();
    const int frames = StepRace(race, 3000);
    ASSERT_GT(frames, 1000) << "the race lasts";
    const double perFrame = static_cast<double>(testing_support::HeapAllocations() - before) / frames;
    EXPECT_LE(perFrame, 4.0) << "over " << frames << " frames";
}
