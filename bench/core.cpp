// Frame cost of many live objects, the cost of building and destroying templates, and of unloading
// or reparenting many root objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// The empty override still gives the frame loop a virtual call to make, so the time measured is
// the engine's overhead and not any work of the component.
struct Empty : Component {
    void Update() override {}
};

void BM_FrameWithActiveObjects(benchmark::State& state) {
    testing_support::TestWorld w;
    const int n = static_cast<int>(state.range(0));
    w.LoadScene([n] {
        for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Empty>();
    });
    // Loading the scene and its first frames stay outside the timed loop.
    w.Step(2);
    for (auto _ : state) w.Step();
    state.counters["objects"] = n;
}
BENCHMARK(BM_FrameWithActiveObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    testing_support::TestWorld w;
    w.LoadScene([] {});
    w.Step();
    const int n = static_cast<int>(state.range(0));
    // One template is two objects, a root with the component and a bare child, so the time per
    // template covers both and the parenting between them.
    Prefab bill{"bill", [](Transform* parent) {
                    auto* go = GameObject::Create("bill", parent);
                    go->AddComponent<Empty>();
                    GameObject::Create("mesh", go->transform());
                    return go;
                }};
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) Object::Destroy(Object::Instantiate(bill));
        // The step is timed too, so each batch pays for one whole frame besides its n templates.
        w.Step();
    }
    // The inverted rate is seconds per template: 1000 templates in each of 10 iterations taking
    // 0.02 s together give 0.02 / 10000, or 2 microseconds.
    state.counters["per_template"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(1000)->Unit(benchmark::kMicrosecond);

// `n` roots made and then destroyed by a scene unload (reparent: moved under one object instead).
void RootsRoundTrip(benchmark::State& state, bool reparent) {
    testing_support::TestWorld w;
    w.LoadScene([] {});
    w.Step();
    const int n = static_cast<int>(state.range(0));
    // Allocated once, outside the timing. The pointers dangle after each DestroyScene until the
    // next iteration overwrites them.
    std::vector<Transform*> roots(static_cast<size_t>(n));
    for (auto _ : state) {
        for (auto& r : roots) r = GameObject::Create("bill")->transform();
        // Made in both variants, so they differ only in the SetParent calls: with n = 1000 the
        // unload meets 1001 roots, or one root with 1000 children.
        Transform* level = GameObject::Create("Level")->transform();
        if (reparent)
            for (Transform* r : roots) r->SetParent(level);
        w.world().DestroyScene();
    }
    state.counters["roots"] = n;
}
void BM_UnloadManyRoots(benchmark::State& state) {
    RootsRoundTrip(state, false);
}
void BM_ReparentManyRoots(benchmark::State& state) {
    RootsRoundTrip(state, true);
}
BENCHMARK(BM_UnloadManyRoots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReparentManyRoots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}  // namespace
