// The race without GL: one frame of it on the longest shipped level (follower, steering, stack,
// gates, triggers, world labels, bots), one frame of a generated long level with many bots and
// bills, and a whole level played by the pilot, in wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/bots/BotsConfig.h"
#include "game/cash/StackCash.h"
#include "game/content/LevelFile.h"
#include "game/content/TrackGeometry.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/EventManager.h"
#include "game/pilot/Pilot.h"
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

    explicit Race(int counter, std::shared_ptr<const game::GameContent> generated = nullptr)
        : level(counter) {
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

void BM_RaceFrame(benchmark::State& state) {
    Race race(LongestLevel());
    race.Begin();
    for (auto _ : state) {
        if (!race.Racing()) {
            state.PauseTiming();
            race.Begin();
            state.ResumeTiming();
        }
        race.world.Step();
    }
    auto* stack = game::PlayerController::Instance()->gameObject()->GetComponent<game::StackCash>();
    state.counters["objects"] = race.world.world().objectCount();
    state.counters["pile"] = static_cast<double>(stack->AmountMoney());
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// bots, bills
void BM_GeneratedRaceFrame(benchmark::State& state) {
    Race race(0, GeneratedContent(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    race.Begin();
    for (auto _ : state) {
        if (!race.Racing()) {
            state.PauseTiming();
            race.Begin();
            state.ResumeTiming();
        }
        race.world.Step();
    }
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

}  // namespace
