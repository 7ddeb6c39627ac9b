// Frame cost of many live objects, and the cost of building and destroying templates.
#include <benchmark/benchmark.h>

#include "engine/core/Prefab.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Empty : Component {
    void Update() override {}
};

void BM_FrameWithActiveObjects(benchmark::State& state) {
    testing_support::TestWorld w;
    const int n = static_cast<int>(state.range(0));
    w.LoadScene([n] {
        for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Empty>();
    });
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
    Prefab bill{"bill", [](Transform* parent) {
                    auto* go = GameObject::Create("bill", parent);
                    go->AddComponent<Empty>();
                    GameObject::Create("mesh", go->transform());
                    return go;
                }};
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) Object::Destroy(Object::Instantiate(bill));
        w.Step();
    }
    state.counters["per_template"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
