// What a steady race costs the heap: the longest shipped level played by the pilot headless, as
// `--headless --autoplay` plays it (an atlas that keeps no pixels, so nothing is drawn).
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UiAtlas.h"
#include "tests/game/pilot/PilotRace.h"
#include "tests/support/HeapCount.h"

namespace {

struct Undrawn {
    Undrawn() { engine::UiAtlas::Shared().SetKeepPixels(false); }
    ~Undrawn() { engine::UiAtlas::Shared().SetKeepPixels(true); }
};

// The counted frames (apart, so a profiler can be pointed at them): how many ran.
[[gnu::noinline]] int StepRace(pilot_race::Race& race, int frames) {
    int ran = 0;
    for (; ran < frames && race.Racing(); ++ran) race.world.Step();
    return ran;
}

}  // namespace

TEST(RaceAllocations, ASteadyRaceAllocatesAtMostTwiceAFrame) {
    Undrawn undrawn;
    pilot_race::Race race(pilot_race::LongestLevel());
    race.Begin();
    // Frames 600 to 3600 of the run: past the start (the pilot's map, the first tiles of the
    // projection grid, the pools filling) and before the finish.
    ASSERT_TRUE(race.world.StepUntil([] { return engine::Time::frameCount() >= 600; }, 600));
    const long before = testing_support::HeapAllocations();
    const int frames = StepRace(race, 3000);
    ASSERT_GT(frames, 1000) << "the race lasts";
    const double perFrame = static_cast<double>(testing_support::HeapAllocations() - before) / frames;
    EXPECT_LE(perFrame, 2.0) << "over " << frames << " frames";
}
