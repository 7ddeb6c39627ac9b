// The soak run behind scripts/soak: plays level after level headless (autoplay, each level won
// shortly after its start), drawing offscreen when a GL context can be had (not with --no-draw),
// for SECONDS of wall time. Frames last 1/20 s, so that a reload costs few frames. The resident
// memory and the heap are sampled after every scene load; the growth per reload is the slope of a
// least-squares line through the samples after a warm-up. The GL objects alive (GlObjects) are
// counted after every load too. Exits 1 when the resident memory grows by 1 MB or more over 500
// reloads, or when a load of a level leaves another number of GL objects alive than that level's
// first load after the warm-up.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/FlowDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessMemory.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/GlObjects.h"
#include "game/flow/LevelManager.h"
#include "game/scene/GameScene.h"

namespace {

constexpr int kWarmUpLoads = 20;  // caches, pools and the atlas fill during the first runs
constexpr double kLimitPer500 = 1024.0 * 1024.0;

// Bytes per load: the slope of the least-squares line through (load, bytes).
double Slope(const std::vector<std::pair<double, double>>& samples) {
    double n = static_cast<double>(samples.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto& [x, y] : samples) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    double d = n * sxx - sx * sx;
    return d == 0.0 ? 0.0 : (n * sxy - sx * sy) / d;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60.0;
    bool draw = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-draw")
            draw = false;
        else
            seconds = std::atof(argv[i]);
    }
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "usage: tollrace_soak [SECONDS] [--no-draw]\n");
        return 2;
    }
    engine::Debug::SetStderrLevel(engine::LogType::Error);
    engine::PlayerPrefs::SetPath("");  // progress stays in memory: no settings file is touched
    auto gl = draw ? engine::GlContext::CreateOffscreen(540, 960) : nullptr;
    std::printf("soak: %s for %.0f s\n", gl ? "drawing offscreen" : "no GL context, not drawing", seconds);

    engine::Engine eng(std::make_unique<engine::HeadlessPlatform>(1.0 / 20.0, 540, 960));
    engine::Random::InitState(1);
    game::GameScene::Register();
    engine::Connection driver =
        app::InstallFlowDriver({.autoplay = true, .pilot = "greedy", .endAfter = 0.5f, .endWin = true});
    int loads = 0;
    engine::Connection counting =
        engine::SceneManager::AddLoadedListener([&](const engine::Scene&) { ++loads; });
    engine::SceneManager::LoadScene(0);

    // Sampled one frame after each load, once the new level has drawn.
    std::vector<std::pair<double, double>> resident, own, heap;
    std::map<int, engine::GlObjects::Counts> glFirst;  // by level: the first sample after the warm-up
    std::string glGrowth;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    int seen = 0;
    long frames = 0;
    while (elapsed() < seconds) {
        const bool sample = loads != seen && loads >= kWarmUpLoads;
        seen = loads;
        eng.Frame();
        ++frames;
        if (!sample) continue;
        resident.emplace_back(loads, static_cast<double>(engine::ProcessMemory::ResidentBytes()));
        own.emplace_back(loads, static_cast<double>(engine::ProcessMemory::AnonymousResidentBytes()));
        heap.emplace_back(loads, static_cast<double>(engine::ProcessMemory::HeapBytes()));
        const int level = game::LevelManager::InstanceIsNotNull()
                              ? game::LevelManager::Instance()->PlayingLevelIndex()
                              : -1;
        const auto gl = engine::GlObjects::Live();
        auto [first, isNew] = glFirst.emplace(level, gl);
        if (!isNew && gl != first->second && glGrowth.empty())
            glGrowth = "load " + std::to_string(loads) + " (level " + std::to_string(level) + ") has " +
                       std::to_string(engine::GlObjects::LiveTotal()) + " alive";
    }
    const int reloads = loads - 1;
    if (resident.size() < 10) {
        std::printf("soak: %d reloads in %.0f s (%ld frames): too few past the warm-up of %d; run longer\n",
                    reloads, elapsed(), frames, kWarmUpLoads);
        return 2;
    }
    auto mb = [](double bytes) { return bytes / 1048576.0; };
    auto line = [&](const char* what, const std::vector<std::pair<double, double>>& samples) {
        std::printf("soak: %s %.1f MB after load %d, %.1f MB after load %d: %.2f KB per reload\n", what,
                    mb(samples.front().second), kWarmUpLoads, mb(samples.back().second), loads,
                    Slope(samples) / 1024.0);
    };
    std::printf("soak: %d reloads in %.0f s (%ld frames)\n", reloads, elapsed(), frames);
    line("resident", resident);
    line("of it the process's own (anonymous)", own);
    line("heap in use", heap);
    std::string glText;
    for (int k = 0; k < engine::GlObjects::kKinds; ++k)
        glText += (k ? ", " : "") + std::to_string(glFirst.begin()->second[static_cast<size_t>(k)]) + " " +
                  engine::GlObjects::Name(static_cast<engine::GlObjects::Kind>(k));
    std::printf("soak: GL objects alive after a load of level %d: %s; every level's loads: %s\n",
                glFirst.begin()->first, glText.c_str(),
                glGrowth.empty() ? "the same" : ("GROW: " + glGrowth).c_str());
    const double per500 = Slope(resident) * 500.0;
    std::printf("soak: resident growth %.2f MB per 500 reloads (goal: under 1 MB): %s\n", mb(per500),
                per500 < kLimitPer500 ? "flat" : "GROWS");
    return per500 < kLimitPer500 && glGrowth.empty() ? 0 : 1;
}
