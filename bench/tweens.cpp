// Frame cost of 1 000 running tweens (per-axis and whole moves, rotations, scales and floats
// through getters and setters), steady and with churn (short tweens remade on completion).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// The vector of floats gets its full size in the constructor and is never resized, so the pointers
// that Make hands to getters and setters stay valid.
struct Scene {
    testing_support::TestWorld w;
    std::vector<Transform*> objects;
    std::vector<float> values;
    explicit Scene(int n) : values(static_cast<size_t>(n), 0.0f) {
        w.LoadScene([this, n] {
            for (int i = 0; i < n; ++i) objects.push_back(GameObject::Create("o")->transform());
        });
        w.Step(2);
    }
    // Picks one of five kinds by i % 5, so 1 000 tweens are 200 of each. The index must be below
    // the n given to the constructor.
    Tween Make(int i, float duration) {
        Transform* t = objects[static_cast<size_t>(i)];
        float* v = &values[static_cast<size_t>(i)];
        switch (i % 5) {
            case 0:
                return tween::MoveX(t, 10.0f, duration);
            case 1:
                return tween::Move(t, {3, 4, 5}, duration).SetEase(Ease::InOutSine);
            case 2:
                return tween::Rotate(t, {0, 180, 0}, duration);
            case 3:
                return tween::Scale(t, 2.0f, duration).SetEase(Ease::OutBack);
            default:
                return tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration, t);
        }
    }
    // On completion it calls itself with the same i, which gives the same kind, target and
    // duration, so one chain runs per index. Durations go from 0.25 s to 0.74 s, which spreads the
    // completions over different frames.
    void Churn(int i) {
        Make(i, 0.25f + 0.01f * static_cast<float>(i % 50)).OnComplete([this, i] { Churn(i); });
    }
};

void BM_FrameWithRunningTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // With no tweens the scene still gets 1 000 objects, so the baseline pays for the same
    // transforms.
    Scene s(n > 0 ? n : 1000);
    // An hour of game time each, meant to outlast the measurement so that no tween completes
    // during it.
    for (int i = 0; i < n; ++i) s.Make(i, 3600.0f);
    s.w.Step(2);
    for (auto _ : state) s.w.Step();
    state.counters["tweens"] = s.w.engine().Module<TweenRunner>().count();
}

void BM_FrameWithChurningTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene s(n > 0 ? n : 1000);
    for (int i = 0; i < n; ++i) s.Churn(i);
    // The first starts happen before the timing, which then covers chains already under way.
    s.w.Step(60);
    for (auto _ : state) s.w.Step();
    state.counters["tweens"] = s.w.engine().Module<TweenRunner>().count();
}
}  // namespace

BENCHMARK(BM_FrameWithRunningTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithChurningTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
