// Nearest-point projection on a 2 km track of 200 control points, against a brute-force search of a
// dense sampling, for points within 20 units of the track; the per-frame evaluation of a follower;
// and the track's part of a level load, made anew on a level object as at every retry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineCurve.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kQueries = 1024;  // a power of two: the index wraps with a mask

struct Track {
    SplineCurve curve;
    std::vector<Vector3> queries;
    std::vector<Vector3> dense;  // every 0.1 units, for the brute force
};

// A winding, gently hilly track: 200 points 10 units apart, turning up to 40 degrees each.
const Track& TheTrack() {
    static const Track track = [] {
        Track t;
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> turn(-40.0f, 40.0f), unit(-1.0f, 1.0f);
        std::vector<Vector3> points{Vec3::zero};
        float heading = 0.0f;
        for (int i = 1; i < 200; ++i) {
            heading += turn(rng);
            const Vector3 step = Quat::Euler(0.0f, heading, 0.0f) * Vec3::forward * 10.0f;
            points.push_back(points.back() + step + Vector3(0.0f, unit(rng), 0.0f));
        }
        t.curve.SetPoints(points, false);
        for (int i = 0; i < kQueries; ++i) {
            const Vector3 on = t.curve.EvaluatePosition((i + 0.5) / kQueries + unit(rng) * 0.4 / kQueries);
            Vector3 d;
            do d = Vector3(unit(rng), unit(rng), unit(rng));
            while (glm::dot(d, d) > 1.0f);
            t.queries.push_back(on + d * 20.0f);
        }
        std::shuffle(t.queries.begin(), t.queries.end(), rng);
        for (const SplineSample& s : t.curve.SampleEvenly(0.1f)) t.dense.push_back(s.position);
        return t;
    }();
    return track;
}

double BruteForce(const std::vector<Vector3>& dense, const Vector3& p) {
    float best = Mathf::Infinity;
    size_t at = 0;
    for (size_t i = 0; i < dense.size(); ++i) {
        const Vector3 d = dense[i] - p;
        const float d2 = glm::dot(d, d);
        if (d2 < best) {
            best = d2;
            at = i;
        }
    }
    return static_cast<double>(at) / static_cast<double>(dense.size() - 1);
}

void BM_Project(benchmark::State& state) {
    const Track& t = TheTrack();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(t.curve.Project(t.queries[i++ & (kQueries - 1)]));
    state.counters["length"] = t.curve.length();
}
BENCHMARK(BM_Project)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kNanosecond);

void BM_ProjectBruteForce(benchmark::State& state) {
    const Track& t = TheTrack();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BruteForce(t.dense, t.queries[i++ & (kQueries - 1)]));
    state.counters["samples"] = static_cast<double>(t.dense.size());
}
BENCHMARK(BM_ProjectBruteForce)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Both searches over the same points in the same rounds: the medians of the per-call cost and their
// ratio, and how many projections came out farther than the brute force's sample (should be none).
void BM_ProjectSpeedup(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Track& t = TheTrack();
    std::vector<double> fast, slow;
    int worse = 0;
    for (auto _ : state) {
        double sink = 0.0;
        auto t0 = Clock::now();
        for (const Vector3& p : t.queries) sink += t.curve.Project(p);
        auto t1 = Clock::now();
        for (const Vector3& p : t.queries) sink += BruteForce(t.dense, p);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(sink);
        fast.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kQueries);
        slow.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / kQueries);
    }
    for (const Vector3& p : t.queries) {
        const float mine = glm::distance(t.curve.EvaluatePosition(t.curve.Project(p)), p);
        if (mine > glm::distance(t.curve.EvaluatePosition(BruteForce(t.dense, p)), p) + 1e-3f) ++worse;
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["project_ns"] = median(fast);
    state.counters["brute_ns"] = median(slow);
    state.counters["ratio"] = median(slow) / median(fast);
    state.counters["worse"] = worse;
}
BENCHMARK(BM_ProjectSpeedup)->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_Evaluate(benchmark::State& state) {
    const Track& t = TheTrack();
    double p = 0.0;
    for (auto _ : state) {
        p = t.curve.Travel(p, 0.1f);
        if (p >= 1.0) p = 0.0;
        benchmark::DoNotOptimize(t.curve.Evaluate(p));
    }
}
BENCHMARK(BM_Evaluate)->Unit(benchmark::kNanosecond);

void BM_TrackLoadAgain(benchmark::State& state) {
    const Track& t = TheTrack();
    testing_support::TestWorld world;
    for (auto _ : state) {
        auto* level = GameObject::Create("Level");
        auto* spline = level->AddComponent<Spline>();
        spline->SetPoints(t.curve.points(), false);
        benchmark::DoNotOptimize(spline->Project(t.queries[0]));
        Object::DestroyImmediate(level);
    }
}
BENCHMARK(BM_TrackLoadAgain)->Unit(benchmark::kMillisecond);

}  // namespace
