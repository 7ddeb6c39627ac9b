// The race without GL: one frame of it on the longest shipped level (follower, steering, stack,
// gates, triggers, world labels, bots), one frame of a generated long level with many bots and
// bills, and a whole level played by the pilot, in wall time; an empty scene's frame as the floor
// under them. With GL at 1080x1920: a frame of the race's start, when every bot shows its name
// label or its edge arrow, with its draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "tests/support/TestWorld.h"

namespace {

// The level counter of the longest shipped level (files in name order, the first is counter 0).
int LongestLevel() {
    game::RegisterLevelItems();
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(engine::Resources::Root() / "levels"))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    int best = 0;
    float longest = 0.0f;
    for (size_t i = 0; i < files.size(); ++i)
        if (auto level = game::LevelFile::Load(files[i].string()); level) {
            float length = game::TrackGeometry(*level.level).length();
            if (length > longest) longest = length, best = static_cast<int>(i);
        }
    return best;
}

// A straight track of `bots` bots and `bills` bills in rows of 100 across five lanes, about two
// units of track for every bill; the bots' colour sets are the shipped ones, repeated.
std::shared_ptr<game::GameContent> GeneratedContent(int bots, int bills) {
    game::RegisterLevelItems();
    game::BotsConfig config = game::BotsConfig::Shared();
    auto& sets = config.colours.BotsColoristicsMaterials;
    for (size_t i = 0; sets.size() < static_cast<size_t>(bots); ++i) sets.push_back(sets[i]);
    game::BotsConfig::Set(config);
    const float length = 1.9f * static_cast<float>(bills) + 200.0f;
    std::string items = R"({"type": "finish", "at": 0.985}, {"type": "botSpawner", "count": )" +
                        std::to_string(bots) + R"(, "distance": )" + std::to_string(0.15 / bots) + "}";
    const float lanes[] = {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f};
    const int rows = (bills + 99) / 100;
    const int groups = (rows + 4) / 5;
    for (int row = 0; row < rows; ++row) {
        const float from =
            100.0f + (length - 400.0f) * static_cast<float>(row / 5) / static_cast<float>(groups);
        items += R"(, {"type": "bills", "at": )" + std::to_string(from / length) + R"(, "offset": )" +
                 std::to_string(lanes[row % 5]) + R"(, "count": 100, "spacing": 1.5})";
    }
    const std::string text = R"({"name": "Generated", "track": {"points": [[0,0,0],[0,0,)" +
                             std::to_string(length) + R"(]]}, "items": [)" + items + "]}";
    auto level = game::LevelFile::Parse(text, "generated.json");
    if (!level) throw std::runtime_error(level.error->message());
    auto content = std::make_shared<game::GameContent>(*game::GameContent::Load());
    content->startLevel = game::LevelBuilder::MakePrefab(std::make_shared<game::LevelData>(*level.level));
    content->levels = {content->startLevel};
    return content;
}

// Scene 0 on the given level with a greedy pilot, which taps start by itself.
struct Race {
    testing_support::TestWorld world;
    std::shared_ptr<const game::GameContent> content = game::GameContent::Load();
    int level;

    explicit Race(int counter, std::shared_ptr<const game::GameContent> generated = nullptr, int width = 540,
                  int height = 960)
        : world(1.0 / 60.0, width, height), level(counter) {
        if (generated) content = std::move(generated);
        engine::PlayerPrefs::SetPath("");
        engine::SceneManager::Register(0, "Game", [this] {
            engine::PlayerPrefs::SetInt("CurrentLevel", level);
            game::GameScene::Build(content);
            auto* pilot = engine::GameObject::Create("Pilot")->AddComponent<game::Pilot>();
            pilot->policy = game::PilotPolicy::Make("greedy");
        });
    }
    ~Race() { game::EventManager::Reset(); }

    bool Ended() const { return game::LevelManager::Instance()->isAlreadyEnd(); }
    bool Arrived() const {
        auto* finish = game::PlayerController::Instance()->gameObject()->GetComponent<game::FinishPlayer>();
        return finish && finish->isFinished();
    }
    bool Racing() const { return started && !Arrived() && !Ended(); }
    // A fresh scene, stepped to the first frame of the race (the pilot taps start).
    void Begin() {
        engine::SceneManager::LoadScene(0);
        world.Step();
        started = false;
        game::EventManager::OnStartGame.Subscribe(
            game::Action<>::Tied(game::LevelManager::Instance(), [this] { started = true; }));
        world.StepUntil([this] { return started; }, 600);
    }
    bool started = false;
};

// Steps the race once per iteration, starting it again (untimed) whenever it has ended.
void RaceFrames(benchmark::State& state, Race& race) {
    race.Begin();
    for (auto _ : state) {
        if (!race.Racing()) {
            state.PauseTiming();
            race.Begin();
            state.ResumeTiming();
        }
        race.world.Step();
    }
}

void BM_RaceFrame(benchmark::State& state) {
    Race race(LongestLevel());
    RaceFrames(state, race);
    auto* stack = game::PlayerController::Instance()->gameObject()->GetComponent<game::StackCash>();
    state.counters["objects"] = race.world.world().objectCount();
    state.counters["pile"] = static_cast<double>(stack->AmountMoney());
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// bots, bills
void BM_GeneratedRaceFrame(benchmark::State& state) {
    Race race(0, GeneratedContent(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    RaceFrames(state, race);
    state.counters["objects"] = race.world.world().objectCount();
    game::BotsConfig::Reload();
}
BENCHMARK(BM_GeneratedRaceFrame)
    ->Name("BM_RaceFrame")
    ->Args({10, 500})
    ->Args({100, 5000})
    ->Unit(benchmark::kMicrosecond);

void BM_WholeLevelWithThePilot(benchmark::State& state) {
    Race race(LongestLevel());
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
    Race race(LongestLevel());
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
    Race race(LongestLevel());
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
    Race race(LongestLevel(), nullptr, 1080, 1920);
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
