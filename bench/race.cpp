// The race without GL: one frame of it on the longest shipped level (follower, steering, stack,
// gates, triggers, world labels, bots), one frame of a generated long level with many bots and
// bills, and a whole level played by the pilot, in wall time; an empty scene's frame as the floor
// under them. With GL at 1080x1920: a frame of the race's start, when every bot shows its name
// label or its edge arrow, with its draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/ProcessMemory.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderStats.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/WorldLabel.h"
#include "game/bots/FinishBot.h"
#include "game/cash/StackCash.h"
#include "game/config/BotsConfig.h"
#include "game/content/LevelFile.h"
#include "game/content/TrackGeometry.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/EventManager.h"
#include "game/pilot/Pilot.h"
#include "game/race/Arrow.h"
#include "game/race/FinishPlayer.h"
#include "game/runner/PlayerController.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelBuilder.h"
#include "game/scene/LevelItems.h"
#include "tests/game/pilot/PilotRace.h"
#include "tests/support/HeapCount.h"
#include "tests/support/TestWorld.h"

namespace {

// The generated level of pilot_race::GeneratedLevel, the bots' colour sets the shipped ones,
// repeated for as many bots.
std::shared_ptr<game::GameContent> GeneratedContent(int bots, int bills) {
    game::BotsConfig config = game::BotsConfig::Shared();
    auto& sets = config.colours.BotsColoristicsMaterials;
    for (size_t i = 0; sets.size() < static_cast<size_t>(bots); ++i) sets.push_back(sets[i]);
    game::BotsConfig::Set(config);
    auto content = std::make_shared<game::GameContent>(*game::GameContent::Load());
    content->startLevel = game::LevelBuilder::MakePrefab(pilot_race::GeneratedLevel(bots, bills));
    content->levels = {content->startLevel};
    return content;
}

// Processor time of this thread: a busy machine stretches wall time, not this.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Hooks placed right before and after the pilot in the LateUpdate list, so a race frame can be
// told apart from the pilot's share of it.
double pilotFrom = 0.0, pilotSeconds = 0.0;
struct PilotClockStart final : engine::Component {
    void LateUpdate() override { pilotFrom = ThreadSeconds(); }
};
struct PilotClockStop final : engine::Component {
    void LateUpdate() override { pilotSeconds += ThreadSeconds() - pilotFrom; }
};

// The race with the pilot between its two clocks.
struct Race : pilot_race::Race {
    explicit Race(int counter, std::shared_ptr<const game::GameContent> generated = nullptr, int width = 540,
                  int height = 960)
        : pilot_race::Race(counter, std::move(generated), width, height) {
        hand = [](engine::GameObject& go) {
            go.AddComponent<PilotClockStart>();
            go.AddComponent<game::Pilot>()->policy = game::PilotPolicy::Make("greedy");
            go.AddComponent<PilotClockStop>();
        };
    }
};

// What a race-frame benchmark reports as its time: the whole frame, the frame less the pilot's
// steering, or the pilot's steering alone.
enum class Share { Frame, WithoutPilot, Pilot };

// Steps the race once per iteration, starting it again (untimed) whenever it has ended; the
// time of each is the share asked for, in this thread's processor time (benchmarks that use
// this take manual time).
void RaceFrames(benchmark::State& state, Race& race, Share share) {
    race.Begin();
    long allocations = 0;
    for (auto _ : state) {
        if (!race.Racing()) {
            state.PauseTiming();
            race.Begin();
            state.ResumeTiming();
        }
        const long heap = testing_support::HeapAllocations();
        const double from = ThreadSeconds();
        pilotSeconds = 0.0;
        race.world.Step();
        const double frame = ThreadSeconds() - from;
        allocations += testing_support::HeapAllocations() - heap;
        state.SetIterationTime(share == Share::Frame   ? frame
                               : share == Share::Pilot ? pilotSeconds
                                                       : frame - pilotSeconds);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_RaceFrame(benchmark::State& state) {
    Race race(pilot_race::LongestLevel());
    RaceFrames(state, race, Share::Frame);
    auto* stack = game::PlayerController::Instance()->gameObject()->GetComponent<game::StackCash>();
    state.counters["objects"] = race.world.world().objectCount();
    state.counters["pile"] = static_cast<double>(stack->AmountMoney());
}
BENCHMARK(BM_RaceFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// bots, bills, and what is timed (Share): a generated level, every bill lying still along it.
void BM_GeneratedRaceFrame(benchmark::State& state) {
    Race race(0, GeneratedContent(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    RaceFrames(state, race, static_cast<Share>(state.range(2)));
    state.counters["objects"] = race.world.world().objectCount();
    game::BotsConfig::Reload();
}
BENCHMARK(BM_GeneratedRaceFrame)
    ->Name("BM_RaceFrame")
    ->ArgNames({"bots", "bills", "share"})
    ->ArgsProduct({{10}, {500}, {0, 1, 2}})
    ->ArgsProduct({{100}, {5000}, {0, 1, 2}})
    ->ArgsProduct({{1000}, {50000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_WholeLevelWithThePilot(benchmark::State& state) {
    Race race(pilot_race::LongestLevel());
    int frames = 0;
    for (auto _ : state) {
        race.Begin();
        frames = 0;
        while (!race.Ended() && frames < 20000) {
            race.world.Step();
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.counters["won"] = game::LevelManager::Instance()->isAlreadyEnd() && race.Arrived();
}
BENCHMARK(BM_WholeLevelWithThePilot)->Unit(benchmark::kMillisecond)->Iterations(3);

// A retry: scene 0 again, up to the frame that places the bots.
void BM_ReloadWithBots(benchmark::State& state) {
    Race race(pilot_race::LongestLevel());
    race.Begin();
    for (auto _ : state) {
        engine::SceneManager::LoadScene(0);
        race.world.Step(2);
    }
    state.counters["bots"] =
        static_cast<double>(race.world.world().FindObjectsOfType<game::FinishBot>().size());
    state.counters["objects"] = race.world.world().objectCount();
}
BENCHMARK(BM_ReloadWithBots)->Unit(benchmark::kMillisecond);

// How much the resident memory and the heap grow over 500 retries after 20 of warm-up (caches,
// pools, the atlas), without GL (0) or drawing each frame offscreen at 540x960 (1).
void BM_Reloads500(benchmark::State& state) {
    std::unique_ptr<engine::GlContext> ctx;
    if (state.range(0) == 1 && !(ctx = engine::GlContext::CreateOffscreen(540, 960)))
        return state.SkipWithError("no GL context");
    Race race(pilot_race::LongestLevel());
    race.Begin();
    auto reload = [&race] {
        engine::SceneManager::LoadScene(0);
        race.world.Step(2);
    };
    double resident = 0, heap = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) reload();
        const double resident0 = static_cast<double>(engine::ProcessMemory::ResidentBytes()),
                     heap0 = static_cast<double>(engine::ProcessMemory::HeapBytes());
        for (int i = 0; i < 500; ++i) reload();
        resident = static_cast<double>(engine::ProcessMemory::ResidentBytes()) - resident0;
        heap = static_cast<double>(engine::ProcessMemory::HeapBytes()) - heap0;
    }
    state.counters["resident_growth_bytes"] = resident;
    state.counters["heap_growth_bytes"] = heap;
}
BENCHMARK(BM_Reloads500)->ArgName("gl")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a frame costs with nothing in the scene: the loop, the modules, the platform.
void BM_EmptyFrame(benchmark::State& state) {
    testing_support::TestWorld world;
    world.LoadScene([] {});
    world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Every other bot a few bodies behind the player, out of view, so that the pack shows arrows at
// the screen's edge as well as name labels.
void SplitThePack(Race& race) {
    race.world.Step(30);  // the bots are placed and the camera has settled behind the player
    const float player = game::PlayerController::Instance()->Follower()->distance();
    auto bots = race.world.world().FindObjectsOfType<game::FinishBot>();
    for (size_t i = 1; i < bots.size(); i += 2)
        bots[i]->gameObject()->GetComponent<engine::SplineFollower>()->SetDistance(player - 6.0f);
    race.world.Step();
}

// The first frames of the race on the longest level, drawn, with half the bots in view (their
// name labels) and half behind the camera (their arrows). Counters of the frame that made the
// most draw calls.
void BM_RaceFrameDrawn(benchmark::State& state) {
    auto ctx = engine::GlContext::CreateOffscreen(1080, 1920);
    if (!ctx) return state.SkipWithError("no GL context");
    Race race(pilot_race::LongestLevel(), nullptr, 1080, 1920);
    race.Begin();
    SplitThePack(race);
    int frames = 0, most = 0, labels = 0, arrows = 0, bots = 0;
    for (auto _ : state) {
        if (++frames > 60) {  // stay at the start, where the pack is together
            state.PauseTiming();
            race.Begin();
            SplitThePack(race);
            frames = 0;
            state.ResumeTiming();
        }
        race.world.Step();
        glFinish();
        if (engine::RenderStats::drawCalls() < most) continue;
        most = engine::RenderStats::drawCalls();
        auto& w = race.world.world();
        labels = arrows = 0;
        for (auto* label : w.FindObjectsOfType<engine::WorldLabel>())
            if (label->visible() && label->gameObject()->name == "BotName") ++labels;
        for (auto* arrow : w.FindObjectsOfType<game::Arrow>())
            if (arrow->gameObject()->activeInHierarchy()) ++arrows;
        bots = static_cast<int>(w.FindObjectsOfType<game::FinishBot>().size());
    }
    state.counters["draw_calls"] = most;
    state.counters["bots"] = bots;
    state.counters["labels"] = labels;
    state.counters["arrows"] = arrows;
}
BENCHMARK(BM_RaceFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
