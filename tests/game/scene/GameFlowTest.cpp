/*
 * Runs the game's scene 0 on a headless engine and checks what passes between its parts: the start
 * and end events, the menus, the stored level counter, the coins, the input switches and the
 * pause. GameFixture builds the scene with Load, after which Watch counts the events; the order
 * matters because the counting handlers are tied to the loaded scene's game manager. Events, the
 * language source and the content root outlive a test, so TearDown puts them back, while tests
 * that set preferences undo that at their own end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/render/GradientSkyBackground.h"
#include "engine/render/SceneRenderer.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/hud/NextLevelPanel.h"
#include "game/input/JoystickInput.h"
#include "game/input/SwipeInput.h"
#include "game/input/TapInput.h"
#include "game/localization/LanguageManager.h"
#include "game/materials/MaterialSelector.h"
#include "game/menus/GUIManager.h"
#include "game/menus/GameMenus.h"
#include "game/menus/PauseOnBackground.h"
#include "game/menus/TapToStartButton.h"
#include "game/runner/PlayerController.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// The game's scene 0 on a headless engine, with the shipped content unless a test gives its own.
struct GameFixture : ::testing::Test {
    testing_support::TestWorld world;
    // Filled again by each build, so after a reload it refers to the parts of the new scene.
    GameSceneParts scene;
    int starts = 0;
    std::vector<EndGameStatus> ends;

    // The default argument is evaluated at each call, so a test that wants its own folder must
    // call OwnContent before Load. Load may be called several times in one test, as the table
    // tests do, and each call replaces the scene.
    void Load(std::shared_ptr<const GameContent> content = GameContent::Load()) {
        // Pins the language, so that captions such as "LEVEL 1" do not depend on the machine
        // running the test.
        LanguageManager::systemLanguage = [] { return SystemLanguage::English; };
        // The builder holds the content itself, so a later LoadScene(0) in the same test builds
        // from the same content.
        SceneManager::Register(0, "Game", [this, content] { scene = GameScene::Build(content); });
        SceneManager::LoadScene(0);
        world.Step();
    }
    // Counts the starts and collects the ends seen from now on. The handlers are tied to the
    // current game manager, so after a reload they fall silent and Watch has to be called again to
    // hear the new scene.
    void Watch() {
        EventManager::OnStartGame.Subscribe(Action<>::Tied(GameManager::Instance(), [this] { ++starts; }));
        EventManager::OnEndGame.Subscribe(Action<EndGameStatus>::Tied(
            GameManager::Instance(), [this](EndGameStatus s) { ends.push_back(s); }));
    }
    std::string LevelName() { return Level::Instance()->levelName; }
    // The caption of the gameplay menu, which writes it as the menu opens.
    std::string LevelLabel() {
        Menus::GUIManager::Open<GameplayMenu>();
        return scene.menus.levelCaption->text();
    }
    // A content folder of the shipped settings and only the given shipped levels, read from here
    // on: the counter's wrap then does not move with every level the game ships.
    std::filesystem::path OwnContent(std::initializer_list<const char*> levels) {
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        ownContent =
            std::filesystem::temp_directory_path() / ("tollrace-content-" + std::to_string(getpid()));
        // A folder left by an earlier process with the same id has to go first, because copying
        // onto an existing file is an error without an overwrite option.
        std::filesystem::remove_all(ownContent);
        std::filesystem::create_directories(ownContent / "levels");
        // Without the recursive option only the files directly in config are copied; Resources
        // below is copied with its subfolders.
        std::filesystem::copy(shipped / "config", ownContent / "config");
        std::filesystem::copy(shipped / "Resources", ownContent / "Resources",
                              std::filesystem::copy_options::recursive);
        for (const char* name : levels)
            std::filesystem::copy(shipped / "levels" / name, ownContent / "levels" / name);
        Resources::SetRoot(ownContent);
        return ownContent;
    }
    void TearDown() override {
        // The watching handlers write into this fixture, so they must be gone before it is
        // destroyed.
        EventManager::Reset();
        LanguageManager::systemLanguage = DetectSystemLanguage;
        Resources::SetRoot(shipped);
        // The path is empty unless the test called OwnContent, and then there is no folder to
        // delete.
        if (!ownContent.empty()) std::filesystem::remove_all(ownContent);
    }

    // Read when the fixture is constructed, before a test can move the root, so it is the value
    // TearDown can go back to.
    const std::filesystem::path shipped = Resources::Root();
    std::filesystem::path ownContent;
};

constexpr std::initializer_list<const char*> kThreeLevels{"level_00_start.json", "level_01.json",
                                                          "level_02.json"};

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

TEST_F(GameFixture, TheProgressBandGoesWhenTheLevelEndsAndTheFogFollowsTheSkyOfThePattern) {
    Load();
    GameObject* band = scene.menus.progress->gameObject();
    // Raises the start directly, with no tap and no start delay to wait for.
    EventManager::OnStartGame.Invoke();
    EXPECT_TRUE(band->activeSelf());
    LevelManager::Instance()->EndLevel({0, true});
    EXPECT_FALSE(band->activeSelf()) << "the end card covers the race";

    auto* sky = world.engine().world().FindObjectOfType<engine::GradientSkyBackground>();
    // A reference, so each pass of the loop reads the colour as it is then, while the copy in the
    // loop keeps the one from before the change.
    const Color& fog = world.engine().Module<engine::SceneRenderer>().fogColor;
    // Going to 2 and then to 1 makes each pass select another pattern than the pass before, so the
    // fog has to change both times.
    for (int pattern : {2, 1}) {
        const Color before = fog;
        MatEditor::MaterialSelector::ChangeGlobalIndex(pattern);
        EXPECT_TRUE(fog == sky->gradient.Evaluate(0.0f)) << pattern;
        EXPECT_FALSE(fog == before) << pattern;
    }
}

TEST_F(GameFixture, TapAfterATenthOfASecondStartsTheRunAboutTwoTenthsLater) {
    Load();
    Watch();
    world.StepSeconds(0.1);
    world.engine().world().FindObjectOfType<TapToStartButton>()->OnClick();
    EXPECT_FALSE(Menus::GUIManager::GetUI<StartGameMenu>()->IsActive());
    EXPECT_TRUE(Menus::GUIManager::GetUI<GameplayMenu>()->IsActive());
    int frames = 0;
    // The limit of 60 frames ends the loop when the start never comes; the check after it then
    // fails.
    while (starts == 0 && frames < 60) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(starts, 1);
    // 0.2 seconds are 12 frames, and the tolerance of two and a half frames accepts 10 to 14.
    EXPECT_NEAR(frames / 60.0, 0.2, 2.5 / 60.0);
}

TEST_F(GameFixture, AButtonThatDestroysItselfLeavesNothingRunningOnItAndStartsTheRunOnce) {
    Load();
    Watch();
    auto& streams = world.engine().Module<StreamRunner>();
    world.StepSeconds(0.1);  // its start delay is still counting down
    auto* button = world.engine().world().FindObjectOfType<TapToStartButton>();
    button->destroyScript = true;
    // The count includes the start delay that is still running. The click adds one stream and the
    // destroyed button must take its countdown with it, so one more and one less give the same
    // number.
    const int running = streams.count();
    button->OnClick();  // adds the start timer; the button goes at the end of the frame
    world.Step(2);
    EXPECT_EQ(world.engine().world().FindObjectOfType<TapToStartButton>(), nullptr);
    EXPECT_EQ(streams.count(), running) << "the countdown must end with the component it writes into";
    // The start timer must outlive the button that set it going, so the run still starts, and only
    // once.
    world.StepSeconds(0.5);
    EXPECT_EQ(starts, 1);
}

TEST_F(GameFixture, AReloadRightAfterTheTapDoesNotStartTheNextRun) {
    Load();
    world.StepSeconds(0.1);
    world.engine().world().FindObjectOfType<TapToStartButton>()->OnClick();
    // The reload is asked for in the same frame as the tap, while the start timer, which takes
    // about 0.2 seconds, is still pending.
    SceneManager::LoadScene(0);
    world.Step();
    // Watching begins after the step, when the new scene's game manager exists; a start heard from
    // here on could only be one carried over from the old scene.
    Watch();
    world.StepSeconds(1.0);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(Menus::GUIManager::GetUI<StartGameMenu>()->IsActive());
}

TEST_F(GameFixture, LevelEndsOnceAndOpensTheMenuOfTheResult) {
    Load();
    Watch();
    LevelManager::Instance()->EndLevel({0, true});
    // A second end with the opposite result: the first one stands, both in the event and in the
    // stored status.
    LevelManager::Instance()->EndLevel({0, false});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].win);
    EXPECT_TRUE(GameManager::Instance()->Status().win);
    EXPECT_TRUE(Menus::GUIManager::GetUI<EndGameWinMenu>()->IsActive());
    EXPECT_FALSE(Menus::GUIManager::GetUI<EndGameLoseMenu>()->IsActive());
}

TEST_F(GameFixture, AfterAReloadOnlyTheNewSceneHearsTheEnd) {
    Load();
    world.Step(3);  // the bots are spawned a frame after the level's first frame
    // The scene's own: the player's and the bots' starts; the game manager's, the standings' and the
    // coin counter's ends.
    const int starters = EventManager::OnStartGame.Count();
    const int enders = EventManager::OnEndGame.Count();
    Watch();
    SceneManager::LoadScene(0);
    // The same three frames as after the first load, so that the bots have subscribed again before
    // the counts are compared.
    world.Step(3);
    EXPECT_EQ(EventManager::OnEndGame.Count(), enders);  // the new scene's handlers only
    EXPECT_EQ(EventManager::OnStartGame.Count(), starters);
    LevelManager::Instance()->EndLevel({0, false});
    // The handler from Watch was tied to the old scene's manager and must not hear an end in the
    // new one.
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(Menus::GUIManager::GetUI<EndGameLoseMenu>()->IsActive());
}

TEST_F(GameFixture, WinningThreeLevelsMovesTheStoredCounterAndWraps) {
    auto file =
        std::filesystem::temp_directory_path() / ("tollrace-flow-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    PlayerPrefs::SetPath(file.string());
    OwnContent(kThreeLevels);
    Load();
    std::vector<std::string> names;
    std::vector<int> stored;
    // From an empty store the counter goes 0, 1, 2 and then back to 1: the start level is played
    // once and the wrap skips it. The fourth run shows that the cycle goes on from there.
    for (int run = 0; run < 4; ++run) {
        // The name is taken before the level ends, so each entry is the level played in that run
        // and the stored number is the one for the next.
        names.push_back(LevelName());
        LevelManager::Instance()->EndLevel({0, true});
        world.engine().world().FindObjectOfType<NextLevelPanel>()->ContinueClick();
        // The click leads to a reload, and these frames let it happen before the next pass reads
        // the level name.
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

// With the start level and levels 1 and 2.
TEST_F(GameFixture, StoredCounterBeyondTheLevelsWrapsAndIsKept) {
    OwnContent(kThreeLevels);
    struct Case {
        int stored;
        int playing;
        const char* level;
        const char* logged;
    };
    // A negative counter plays the start level. Beyond the two levels that follow it, odd counters
    // land on level 1 and even ones on level 2: 3, 57 and the largest int, 2147483647, are odd,
    // while 58 is even. The value 2 is still in range and has no log line to look for.
    for (Case c : {Case{-3, 0, "Meadow Run", "\"CurrentLevel\" -3 selects no level"},
                   Case{2, 2, "Lagoon Zigzag", nullptr},
                   Case{3, 1, "Harbour Bends", "\"CurrentLevel\" 3 is beyond the 2 levels"},
                   Case{57, 1, "Harbour Bends", "level 1 plays in its place"},
                   Case{58, 2, "Lagoon Zigzag", "level 2 plays in its place"},
                   Case{std::numeric_limits<int>::max(), 1, "Harbour Bends", "level 1 plays in its place"}}) {
        PlayerPrefs::SetInt("CurrentLevel", c.stored);
        Load();
        EXPECT_EQ(LevelManager::Instance()->PlayingLevelIndex(), c.playing) << c.stored;
        EXPECT_EQ(LevelName(), c.level) << c.stored;
        // Captions count from one while the index counts from zero, so playing index 2 reads
        // "LEVEL 3".
        EXPECT_EQ(LevelLabel(), "LEVEL " + std::to_string(c.playing + 1)) << c.stored;
        if (c.logged) {
            EXPECT_TRUE(world.Logged(c.logged)) << c.stored;
        }
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.stored) << "the stored progress is not rewritten";
    }
    PlayerPrefs::DeleteAll();
}

TEST_F(GameFixture, AdvancingFromAWrappedCounterGoesToTheLevelAfterTheOnePlayed) {
    OwnContent(kThreeLevels);
    for (int stored : {57, std::numeric_limits<int>::max()}) {  // both play level 1
        PlayerPrefs::SetInt("CurrentLevel", stored);
        Load();
        LevelManager::Instance()->AdvanceLevel();
        // The step is taken from the level played, 1, and gives 2. Adding one to the stored number
        // instead would overflow for the largest int.
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 2) << stored;
    }
    PlayerPrefs::DeleteAll();
}

TEST_F(GameFixture, CoinOverrides) {
    struct Case {
        bool enable;
        int coins;
        int expected;
    };
    // The three cases are a real override, an enabled one whose -1 leaves the stored 42 alone, and
    // a disabled one whose 500 is ignored.
    for (Case c : {Case{true, 500, 500}, Case{true, -1, 42}, Case{false, 500, 42}}) {
        PlayerPrefs::SetInt("CoinsCount", 42);
        // Loaded content is shared and constant, so the test changes a copy. Only the overrides
        // pointer is replaced; the other parts are still shared with the original.
        auto content = std::make_shared<GameContent>(*GameContent::Load());
        auto overrides = std::make_shared<OverridesInstaller>();
        overrides->Enable = c.enable;
        overrides->Coins = c.coins;
        content->overrides = overrides;
        Load(content);
        world.Step();
        EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), c.expected) << c.enable << " " << c.coins;
        // The live counter and the stored one have to agree, since the override goes to both.
        EXPECT_EQ(CoinsManager::Instance()->CoinsCount.Value(), c.expected);
    }
    PlayerPrefs::DeleteAll();
}

TEST_F(GameFixture, BrokenLevelFileLetsTheStartLevelPlayAndKeepsTheStoredProgress) {
    auto dir = OwnContent({"level_00_start.json", "level_01.json"});
    // The track is given two points and the fault lies in the item's type. The stream is a
    // temporary that closes at the end of this statement, so the whole file is on disk before Load
    // reads it.
    std::ofstream(dir / "levels" / "level_02.json")
        << R"({"track": {"points": [[0,0,0],[0,0,40]]}, "items": [{"type": "piano", "at": 0.5}]})";
    PlayerPrefs::SetInt("CurrentLevel", 2);
    Load();
    EXPECT_TRUE(world.Logged("level_02.json: $.items[0].type: unknown item type \"piano\""));
    EXPECT_TRUE(world.Logged("level 2 could not be read; the start level plays this run"));
    EXPECT_EQ(LevelName(), "Meadow Run");
    EXPECT_EQ(LevelManager::Instance()->PlayingLevelIndex(), 0);
    EXPECT_EQ(LevelLabel(), "LEVEL 1");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 2) << "one broken file must not cost the progress";
    SceneManager::LoadScene(0);  // the next run still reads the counter as it was
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 2);
    LevelManager::Instance()->AdvanceLevel();  // after the last level comes level 1 again
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 1);
    PlayerPrefs::DeleteAll();
}

namespace {

// Gives the shipped content with the four input switches set as asked. Both the content and its
// data part are copied before the change, because the copy of the content alone would still point
// at the shared data.
std::shared_ptr<GameContent> WithInputs(bool tap, bool joystick, bool show, bool swipe) {
    auto content = std::make_shared<GameContent>(*GameContent::Load());
    auto data = std::make_shared<DataInstaller>(*content->data);
    data->TapControl = tap;
    data->JoystickControl = joystick;
    data->ShowJoystick = show;
    data->SwipeControl = swipe;
    content->data = data;
    return content;
}

}  // namespace

TEST_F(GameFixture, TheConfigurationSwitchesTheInputsAndTheJoystick) {
    struct Case {
        bool tap, joystick, show, swipe;
    };
    // The second case has the joystick working but not shown; the last asks to show it while it is
    // off, and then none of its images may be enabled.
    for (Case c : {Case{true, false, false, false}, Case{false, true, false, true},
                   Case{false, true, true, false}, Case{true, false, true, true}}) {
        Load(WithInputs(c.tap, c.joystick, c.show, c.swipe));
        const std::string what = std::to_string(c.tap) + std::to_string(c.joystick) + std::to_string(c.show) +
                                 std::to_string(c.swipe);
        auto* manager = GameManager::Instance()->gameObject();
        EXPECT_EQ(manager->name, "GameManager");
        EXPECT_EQ(manager->GetComponent<TapInput>()->enabled(), c.tap) << what;
        EXPECT_EQ(manager->GetComponent<JoystickInput>()->enabled(), c.joystick) << what;
        EXPECT_EQ(manager->GetComponent<SwipeInput>()->enabled(), c.swipe) << what;
        Joystick* stick = JoystickInput::Instance()->Joystick();
        ASSERT_NE(stick, nullptr);
        EXPECT_EQ(stick->gameObject()->tag, "Joystick");
        EXPECT_EQ(stick->gameObject()->GetComponent<Image>()->enabled(), c.joystick) << what;
        for (auto* image : stick->gameObject()->GetComponentsInChildren<Image>()) {
            // The list includes the stick's own image, which was checked above. That one follows
            // the joystick switch alone, while the images below it also need the show switch.
            if (image->gameObject() == stick->gameObject()) continue;
            EXPECT_EQ(image->enabled(), c.joystick && c.show) << what << " " << image->gameObject()->name;
        }
        // With the joystick on, the whole-screen start area must let touches through.
        EXPECT_EQ(scene.menus.tapToStart->raycastTarget, !c.joystick) << what;
    }
}

TEST_F(GameFixture, WithTheJoystickTheStartButtonStartsTheRunAndTheStickSteers) {
    Load(WithInputs(false, true, true, false));
    Watch();
    world.StepSeconds(0.5);
    // The screen is 540 x 960, half the reference size: the stick's centre is at (270, 165),
    // the start button over it spans 270 +- 155 by 160 +- 32.
    auto tap = [this](Vector2 at, double thenSeconds) {
        world.TouchDown(0, at);
        world.Step();
        world.TouchUp(0, at);
        world.StepSeconds(thenSeconds);
    };
    tap({270, 800}, 0.5);  // no whole-screen start while the stick takes the touches
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(Menus::GUIManager::GetUI<StartGameMenu>()->IsActive());

    // The centre of the start button, which lies over the stick; while the menu is open the button
    // gets the touch.
    tap({270, 160}, 0.1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(Menus::GUIManager::GetUI<StartGameMenu>()->IsActive());

    // Almost the same spot, but the start menu has closed, so this touch reaches the stick.
    world.TouchDown(0, {270, 165});
    world.Step();
    // Sixty pixels to the right and none up or down, so only x may grow.
    world.TouchMove(0, {330, 165});
    world.Step();
    EXPECT_GT(JoystickInput::Instance()->Direction().x, 0.4f);
    EXPECT_NEAR(JoystickInput::Instance()->Direction().y, 0.0f, 1e-3f);
    world.TouchUp(0, {330, 165});
    world.Step();
    // Lifting the finger brings the direction back to zero, so the player stops steering.
    EXPECT_EQ(JoystickInput::Instance()->Direction(), Vector2(0.0f));
    EXPECT_EQ(starts, 1);
}

TEST_F(GameFixture, ATripToTheBackgroundHoldsTheRaceUntilTheNextTap) {
    Load();
    Watch();
    world.TouchDown(0, {270, 300});
    world.TouchUp(0, {270, 300});
    // The start delay is waited out by condition, with a limit of 120 frames or two seconds.
    ASSERT_TRUE(world.StepUntil([&] { return starts == 1; }, 120));
    world.Step(30);
    // Kept as a copy, for the held position to be compared with first and the moving one later.
    Vector3 before = PlayerController::Instance()->transform()->position();

    engine::Application::SetInBackground(true);
    world.Step();
    engine::Application::SetInBackground(false);
    // The engine goes on stepping for a second after the return to the foreground. With the time
    // scale at zero the player must stay put, and coming back alone must not resume the race.
    world.Step(60);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_NEAR(Vec3::Distance(PlayerController::Instance()->transform()->position(), before), 0.0f, 0.5f)
        << "held where it was";
    auto* pause = world.world().FindObjectOfType<PauseOnBackground>();
    ASSERT_TRUE(pause && pause->overlay);
    // The pointer is taken while the overlay is up, so the same object can be checked again after
    // the tap has hidden it.
    GameObject* overlay = pause->overlay.get();
    EXPECT_TRUE(overlay->activeSelf());

    world.TouchDown(1, {270, 300});
    world.Step();
    world.TouchUp(1, {270, 300});
    world.Step(30);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_GT(Vec3::Distance(PlayerController::Instance()->transform()->position(), before), 1.0f)
        << "racing on";
}
