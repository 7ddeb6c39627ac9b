#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameMenus.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/flow/NextLevelPanel.h"
#include "game/flow/TapToStartButton.h"
#include "game/menus/GUIManager.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// The game's scene 0 on a headless engine, with the shipped content unless a test gives its own.
struct GameFixture : ::testing::Test {
    testing_support::TestWorld world;
    int starts = 0;
    std::vector<EndGameStatus> ends;

    void Load(std::shared_ptr<const GameContent> content = GameContent::Load()) {
        SceneManager::Register(0, "Game", [content] { GameScene::Build(content); });
        SceneManager::LoadScene(0);
        world.Step();
    }
    void Watch() {
        EventManager::OnStartGame.Subscribe(Action<>::Tied(GameManager::Instance(), [this] { ++starts; }));
        EventManager::OnEndGame.Subscribe(Action<EndGameStatus>::Tied(
            GameManager::Instance(), [this](EndGameStatus s) { ends.push_back(s); }));
    }
    std::string LevelName() { return Level::Instance()->gameObject()->name; }
    void TearDown() override { EventManager::Reset(); }
};

}  // namespace

TEST_F(GameFixture, SceneHoldsTheManagersTheStartMenuAndTheStartLevel) {
    Load();
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(Menus::GUIManager::GetUI<StartGameMenu>(), nullptr);
    EXPECT_TRUE(Menus::GUIManager::GetUI<StartGameMenu>()->IsActive());
    EXPECT_FALSE(Menus::GUIManager::GetUI<GameplayMenu>()->IsActive());
    ASSERT_NE(Level::Instance(), nullptr);
    EXPECT_EQ(LevelName(), "Meadow Run");
    EXPECT_GT(Level::Instance()->Spline()->length(), 100.0f);
    EXPECT_FALSE(world.Logged("error"));
}

TEST_F(GameFixture, TapAfterATenthOfASecondStartsTheRunAboutTwoTenthsLater) {
    Load();
    Watch();
    world.StepSeconds(0.1);
    world.engine().world().FindObjectOfType<TapToStartButton>()->OnClick();
    EXPECT_FALSE(Menus::GUIManager::GetUI<StartGameMenu>()->IsActive());
    EXPECT_TRUE(Menus::GUIManager::GetUI<GameplayMenu>()->IsActive());
    int frames = 0;
    while (starts == 0 && frames < 60) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(frames / 60.0, 0.2, 2.5 / 60.0);
}

TEST_F(GameFixture, LevelEndsOnceAndOpensTheMenuOfTheResult) {
    Load();
    Watch();
    LevelManager::Instance()->EndLevel({0, true});
    LevelManager::Instance()->EndLevel({0, false});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].win);
    EXPECT_TRUE(GameManager::Instance()->Status().win);
    EXPECT_TRUE(Menus::GUIManager::GetUI<EndGameWinMenu>()->IsActive());
    EXPECT_FALSE(Menus::GUIManager::GetUI<EndGameLoseMenu>()->IsActive());
}

TEST_F(GameFixture, AfterAReloadOnlyTheNewSceneHearsTheEnd) {
    Load();
    Watch();
    SceneManager::LoadScene(0);
    world.Step(2);
    EXPECT_EQ(EventManager::OnEndGame.Count(), 1);  // the new GameManager's handler only
    EXPECT_EQ(EventManager::OnStartGame.Count(), 0);
    LevelManager::Instance()->EndLevel({0, false});
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(Menus::GUIManager::GetUI<EndGameLoseMenu>()->IsActive());
}

TEST_F(GameFixture, WinningThreeLevelsMovesTheStoredCounterAndWraps) {
    auto file =
        std::filesystem::temp_directory_path() / ("tollrace-flow-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    PlayerPrefs::SetPath(file.string());
    Load();
    std::vector<std::string> names;
    std::vector<int> stored;
    for (int run = 0; run < 4; ++run) {
        names.push_back(LevelName());
        LevelManager::Instance()->EndLevel({0, true});
        world.engine().world().FindObjectOfType<NextLevelPanel>()->ContinueClick();
        world.Step(2);
        PlayerPrefs::SetPath(file.string());  // read the file back as a fresh start would
        stored.push_back(PlayerPrefs::GetInt("CurrentLevel", -1));
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(names,
              (std::vector<std::string>{"Meadow Run", "Harbour Bends", "Lagoon Zigzag", "Harbour Bends"}));
    PlayerPrefs::SetPath("");
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".bak");
}

TEST_F(GameFixture, CounterThatSelectsNoLevelFallsBackToTheStart) {
    for (int bad : {-3, 57}) {
        PlayerPrefs::SetInt("CurrentLevel", bad);
        Load();
        EXPECT_EQ(LevelName(), "Meadow Run") << bad;
        EXPECT_TRUE(world.Logged("\"CurrentLevel\" " + std::to_string(bad) + " selects no level")) << bad;
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 0);  // repaired
    }
    PlayerPrefs::DeleteAll();
}

TEST_F(GameFixture, TheLargestStoredCounterNeitherOverflowsTheLabelNorTheNextLevel) {
    PlayerPrefs::SetInt("CurrentLevel", std::numeric_limits<int>::max());
    Load();
    EXPECT_EQ(LevelName(), "Meadow Run");
    std::string label;
    for (Transform* root : world.world().roots())
        for (auto* l : root->gameObject()->GetComponentsInChildren<TextLabel>(true))
            if (l->transform()->parent()->gameObject()->name == "LevelText") label = l->text();
    EXPECT_EQ(label, "LEVEL 1");
    auto* levels = LevelManager::Instance();
    levels->CurrentLevel.SetValue(std::numeric_limits<int>::max());
    EXPECT_EQ(levels->LevelNumber(), 1);
    levels->AdvanceLevel();
    EXPECT_EQ(levels->CurrentLevel.Value(), 1);
    PlayerPrefs::DeleteAll();
}

TEST_F(GameFixture, CoinOverrides) {
    struct Case {
        bool enable;
        int coins;
        int expected;
    };
    for (Case c : {Case{true, 500, 500}, Case{true, -1, 42}, Case{false, 500, 42}}) {
        PlayerPrefs::SetInt("CoinsCount", 42);
        auto content = std::make_shared<GameContent>(*GameContent::Load());
        auto overrides = std::make_shared<OverridesInstaller>();
        overrides->Enable = c.enable;
        overrides->Coins = c.coins;
        content->overrides = overrides;
        Load(content);
        world.Step();
        EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), c.expected) << c.enable << " " << c.coins;
        EXPECT_EQ(CoinsManager::Instance()->CoinsCount.Value(), c.expected);
    }
    PlayerPrefs::DeleteAll();
}

TEST_F(GameFixture, BrokenLevelFileIsReportedAndTheStartLevelPlays) {
    auto dir = std::filesystem::temp_directory_path() / ("tollrace-content-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "levels");
    auto shipped = Resources::Root();
    std::filesystem::copy(shipped / "config", dir / "config");
    std::filesystem::copy(shipped / "levels" / "level_00_start.json", dir / "levels" / "level_00_start.json");
    std::ofstream(dir / "levels" / "level_01.json")
        << R"({"track": {"points": [[0,0,0],[0,0,40]]}, "items": [{"type": "piano", "at": 0.5}]})";
    Resources::SetRoot(dir);
    PlayerPrefs::SetInt("CurrentLevel", 1);
    Load();
    Resources::SetRoot(shipped);
    EXPECT_TRUE(world.Logged("level_01.json: $.items[0].type: unknown item type \"piano\""));
    EXPECT_EQ(LevelName(), "Meadow Run");
    PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(dir);
}
