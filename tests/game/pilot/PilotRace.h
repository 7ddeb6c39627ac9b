#pragma once
// Scene 0 of the game on a headless engine, on a level of the shipped content (or content of the
// caller's), with the greedy pilot at the controls: the race as `--autoplay` plays it, for the
// tests and benchmarks that measure a whole race.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/GlContext.h"
#include "engine/ui/UiAtlas.h"
#include "game/content/LevelFile.h"
#include "game/content/TrackGeometry.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/EventManager.h"
#include "game/pilot/Pilot.h"
#include "game/race/FinishPlayer.h"
#include "game/runner/PlayerController.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelItems.h"
#include "tests/support/TestWorld.h"

namespace pilot_race {

// The level counter of the longest shipped level (files in name order, the first is counter 0).
inline int LongestLevel() {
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

// A straight track of `bots` bots (none: no spawner) and `bills` bills in rows of 100 across five
// lanes, about two units of track for every bill, spread along it as a level spreads them. Made
// as the level reader would make it, past its limits (the largest benchmarks are far beyond them).
inline std::shared_ptr<game::LevelData> GeneratedLevel(int bots, int bills) {
    game::RegisterLevelItems();
    const float length = 1.9f * static_cast<float>(bills) + 200.0f;
    auto level = std::make_shared<game::LevelData>();
    level->name = "Generated";
    level->file = "generated.json";
    level->track.points = {{0, 0, 0}, {0, 0, length}};
    auto item = [&](nlohmann::json fields) {
        const std::string type = fields["type"];
        level->items.push_back(
            {type, std::move(fields), "$.items[" + std::to_string(level->items.size()) + "]"});
    };
    item({{"type", "finish"}, {"at", 0.985}});
    if (bots > 0) item({{"type", "botSpawner"}, {"count", bots}, {"distance", 0.15 / bots}});
    const float lanes[] = {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f};
    const int rows = (bills + 99) / 100;
    const int groups = (rows + 4) / 5;
    for (int row = 0; row < rows; ++row) {
        const float from =
            100.0f + (length - 400.0f) * static_cast<float>(row / 5) / static_cast<float>(groups);
        item({{"type", "bills"},
              {"at", from / length},
              {"offset", lanes[row % 5]},
              {"count", 100},
              {"spacing", 1.5}});
    }
    return level;
}

// Scene 0 on the given level with a greedy pilot, which taps start by itself. As in the game, the
// UI keeps its pixels only when a GL context is current (then it draws): a race without one is
// the `--headless` race.
struct Race {
    struct Atlas {
        Atlas() { engine::UiAtlas::Shared().SetKeepPixels(engine::GlContext::CurrentHandle() != nullptr); }
        ~Atlas() { engine::UiAtlas::Shared().SetKeepPixels(true); }
    } atlas;
    testing_support::TestWorld world;
    std::shared_ptr<const game::GameContent> content = game::GameContent::Load();
    int level;
    // Fills the pilot's object as each scene is built: by default with the greedy pilot alone.
    std::function<void(engine::GameObject&)> hand = [](engine::GameObject& go) {
        go.AddComponent<game::Pilot>()->policy = game::PilotPolicy::Make("greedy");
    };

    explicit Race(int counter, std::shared_ptr<const game::GameContent> generated = nullptr, int width = 540,
                  int height = 960)
        : world(1.0 / 60.0, width, height), level(counter) {
        if (generated) content = std::move(generated);
        engine::PlayerPrefs::SetPath("");
        engine::SceneManager::Register(0, "Game", [this] {
            engine::PlayerPrefs::SetInt("CurrentLevel", level);
            game::GameScene::Build(content);
            hand(*engine::GameObject::Create("Pilot"));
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

}  // namespace pilot_race
