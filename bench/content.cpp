// What a level or an input script costs to read and to build, as their size grows: each should
// grow in step with the size (the times per item stay flat across the arguments).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/platform/InputScript.h"
#include "game/content/LevelFile.h"
#include "game/scene/LevelBuilder.h"
#include "game/scene/LevelItems.h"
#include "tests/game/pilot/PilotRace.h"
#include "tests/support/TestWorld.h"

namespace {

void BM_BuildLevel(benchmark::State& state) {
    const int bills = static_cast<int>(state.range(0));
    const auto level = pilot_race::GeneratedLevel(0, bills);
    testing_support::TestWorld world;
    world.LoadScene([] {});
    world.Step();
    for (auto _ : state) {
        engine::GameObject* root = game::LevelBuilder::Build(*level, nullptr);
        state.PauseTiming();
        engine::Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["per_bill"] =
        benchmark::Counter(static_cast<double>(bills),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildLevel)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// `events` touches of as many fingers, written from the last to the first: a down, then an up.
std::string ScriptBackwards(int events) {
    std::string text;
    for (int i = events / 2 - 1; i >= 0; --i) {
        text += std::to_string(i * 0.001 + 0.0005) + " up " + std::to_string(i) + " 10 10\n";
        text += std::to_string(i * 0.001) + " down " + std::to_string(i) + " 10 10\n";
    }
    return text;
}

void BM_InputScriptOutOfOrder(benchmark::State& state) {
    const std::string text = ScriptBackwards(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::InputScript::Parse(text, "bench.txt"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InputScriptOutOfOrder)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every finger goes down at one time and stays: each touch is looked up among all the others.
void BM_TouchesOfManyFingers(benchmark::State& state) {
    const int fingers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Input::Reset();
        for (int f = 0; f < fingers; ++f) engine::Input::TouchDown(f, engine::Vector2(1.0f));
        for (int f = 0; f < fingers; ++f) engine::Input::TouchMove(f, engine::Vector2(2.0f));
    }
    engine::Input::Reset();
    state.SetItemsProcessed(state.iterations() * fingers);
}
BENCHMARK(BM_TouchesOfManyFingers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
