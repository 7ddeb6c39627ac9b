// Frame cost of 10 000 live timers and streams (one-shot timers that re-arm, frame timers,
// intervals and filtered per-frame streams, all tied to objects), against the same scene without them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Subscriptions are dealt out in turn, so 10 000 of them put 50 on each host.
constexpr int kHosts = 200;

// The callbacks keep a pointer to this object, so it must stay at one address while subscriptions
// are live; the benchmark keeps it as a local and never moves it.
struct Scene {
    testing_support::TestWorld w;
    std::vector<GameObject*> hosts;
    long long fired = 0;
    Scene() {
        w.LoadScene([this] {
            for (int i = 0; i < kHosts; ++i) hosts.push_back(GameObject::Create("host"));
        });
        w.Step(2);
    }
    // The timer fires once, and its callback subscribes a new one with the same delay, so the
    // number of live timers holds steady. Each new subscription is tied to the host again.
    void Rearm(GameObject* host, float seconds) {
        Observable::Timer(seconds)
            .Subscribe([this, host, seconds] {
                ++fired;
                Rearm(host, seconds);
            })
            .AddTo(host);
    }
    // The same chain counted in frames, with the tie to the host placed in the stream before
    // Subscribe.
    void RearmFrames(GameObject* host, int frames) {
        Observable::TimerFrame(frames).TakeUntilDestroy(host).Subscribe([this, host, frames] {
            ++fired;
            RearmFrames(host, frames);
        });
    }
    // `n` subscriptions: a quarter of each kind.
    void Subscribe(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* host = hosts[static_cast<size_t>(i % kHosts)];
            // 200 is a multiple of 4, so a host gets the same kind every time: host 5 serves i =
            // 5, 205, 405 and so on, all of them frame timers.
            switch (i % 4) {
                case 0:
                    // Only multiples of 4 arrive here, so the delays run from 0.2 s to 1.196 s and
                    // the firings spread over many frames.
                    Rearm(host, 0.2f + 0.001f * static_cast<float>(i % 1000));
                    break;
                case 1:
                    // Here i % 60 is one of 1, 5, ... 57, which gives waits of 2 to 58 frames.
                    RearmFrames(host, 1 + i % 60);
                    break;
                case 2:
                    Observable::Interval(0.1f).TakeUntilDisable(host).Subscribe([this] { ++fired; });
                    break;
                case 3:
                    // The filter runs each frame but lets one frame in eight through. As i % 8 is
                    // 3 or 7 in this case, a stream fires when f % 8 is 5 or 1.
                    Observable::EveryUpdate()
                        .Where([i](std::int64_t f) { return (f + i) % 8 == 0; })
                        .TakeUntilDisable(host)
                        .Subscribe([this] { ++fired; });
                    break;
            }
        }
    }
};

void BM_FrameWithTimersAndStreams(benchmark::State& state) {
    Scene s;
    const int n = static_cast<int>(state.range(0));
    s.Subscribe(n);
    s.w.Step(120);  // past the first firings: a steady mix of waiting and firing
    for (auto _ : state) s.w.Step();
    state.counters["live"] = s.w.engine().Module<StreamRunner>().count();
    state.counters["fired_per_frame"] =
        benchmark::Counter(static_cast<double>(s.fired), benchmark::Counter::kAvgIterations);
}
// The run with 0 has the same hosts and no subscriptions; subtracting it leaves the cost of the
// timers and streams.
BENCHMARK(BM_FrameWithTimersAndStreams)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with routines and repeating calls on behaviours (1 000 routines waiting frames and
// seconds, 1 000 repeating calls), for the other two timing forms.
struct Waiter : MonoBehaviour {
    // Must be set before Loop passes its first wait, because the routine writes through it without
    // a check.
    long long* count = nullptr;
    // Never ends by itself. The arguments are taken by value, so the suspended routine keeps its
    // own copies between waits.
    Routine Loop(int frames, float seconds) {
        for (;;) {
            co_await WaitFrames{frames};
            ++*count;
            co_await WaitForSeconds{seconds};
        }
    }
};

void BM_FrameWithRoutinesAndInvokes(benchmark::State& state) {
    testing_support::TestWorld w;
    const int n = static_cast<int>(state.range(0));
    std::vector<Waiter*> waiters;
    long long count = 0;
    w.LoadScene([&] {
        for (int i = 0; i < kHosts; ++i) waiters.push_back(GameObject::Create("w")->AddComponent<Waiter>());
    });
    w.Step(2);
    for (int i = 0; i < n; ++i) {
        Waiter* host = waiters[static_cast<size_t>(i % kHosts)];
        host->count = &count;
        // Waits are staggered so the routines do not all wake together: i = 37 waits 8 frames,
        // then 0.4 s.
        host->StartCoroutine(host->Loop(1 + i % 30, 0.05f * static_cast<float>(1 + i % 10)));
        // With n = 1000 each host carries five repeating calls, all under the same name, with
        // periods between 0.05 s and 0.149 s.
        host->InvokeRepeating(
            "Tick", [&count] { ++count; }, 0.1f, 0.05f + 0.001f * static_cast<float>(i % 100));
    }
    w.Step(60);
    for (auto _ : state) w.Step();
    state.counters["routines"] = n;
    state.counters["invokes"] = n;
}
BENCHMARK(BM_FrameWithRoutinesAndInvokes)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
