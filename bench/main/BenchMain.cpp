#include <benchmark/benchmark.h>

#include "engine/io/PlayerPrefs.h"

// Benchmarks keep their stored settings in memory: what a player did on this machine (a level
// won, a setting changed) must not change what they measure.
int main(int argc, char** argv) {
    engine::PlayerPrefs::SetPath("");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
