// Start-up costs of a run: reading the content, and reloading scene 0 (the cost between two runs).
#include <benchmark/benchmark.h>

#include "engine/core/SceneManager.h"
#include "game/foundation/EventManager.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

namespace {

void BM_LoadContent(benchmark::State& state) {
    // DoNotOptimize keeps the otherwise unused result, so the load cannot be dropped as dead code.
    for (auto _ : state) benchmark::DoNotOptimize(game::GameContent::Load());
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

void BM_ReloadScene(benchmark::State& state) {
    testing_support::TestWorld world;
    auto content = game::GameContent::Load();
    world.LoadScene([content] { game::GameScene::Build(content); });
    world.Step();
    for (auto _ : state) {
        // The step belongs to the timed part, so the figure is the reload together with one frame
        // after it.
        engine::SceneManager::LoadScene(0);
        world.Step();
    }
    state.counters["objects"] = world.world().objectCount();
    // Runs while the world is still alive, since the local is destroyed only when the function
    // returns.
    game::EventManager::Reset();
}
BENCHMARK(BM_ReloadScene)->Unit(benchmark::kMillisecond);

}  // namespace
