// The menus of scene 0 in the player's language.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/config/GameSettings.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/hud/LevelBar.h"
#include "game/hud/LevelText.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/SettingsMenu.h"
#include "game/localization/LanguageManager.h"
#include "game/menus/GUIManager.h"
#include "game/menus/GameMenus.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// Loads scene 0 as if on a device set to a chosen language. The tests store a language, a
// sensitivity, a sound switch and a level counter, so TearDown clears the preferences as well as
// the events.
struct MenusFixture : ::testing::Test {
    testing_support::TestWorld world;

    void Load(SystemLanguage device = SystemLanguage::English,
              std::shared_ptr<const GameContent> content = GameContent::Load()) {
        // The function stays in place across reloads, so a scene loaded again in the same test
        // sees the same device language.
        LanguageManager::systemLanguage = [device] { return device; };
        SceneManager::Register(0, "Game", [content] { GameScene::Build(content); });
        SceneManager::LoadScene(0);
        world.Step();
    }
    void TearDown() override {
        LanguageManager::systemLanguage = DetectSystemLanguage;
        EventManager::Reset();
        PlayerPrefs::DeleteAll();
    }
    // The menu manager sits directly under the canvas, so its parent is the root from which labels
    // and widgets of all menus are searched.
    Transform* Canvas() {
        return world.engine().world().FindObjectOfType<Menus::GUIManager>()->transform()->parent();
    }
    std::vector<TextLabel*> VisibleLabels() {
        return Canvas()->gameObject()->GetComponentsInChildren<TextLabel>();
    }
    static LanguageManager* Languages() { return LanguageManager::Instance(); }
    // Null when no language has the code. The language belongs to the current scene's manager, so
    // the pointer should not be kept across a reload.
    static const LanguageManager::Language* Find(const std::string& code) {
        for (auto& l : Languages()->Languages)
            if (l->Code == code) return l.get();
        return nullptr;
    }
    // Wakes every menu, so each of its labels is there to look at.
    void OpenEveryMenu() {
        Menus::GUIManager::Open<GameplayMenu>();
        Menus::GUIManager::Open<EndGameWinMenu>();
        Menus::GUIManager::Open<EndGameLoseMenu>();
        Menus::GUIManager::Open<ReviveMenu>();
        Menus::GUIManager::Open<SettingsMenu>();
    }
    // Language names on the language buttons stay in their own language and font.
    static bool OnLanguageButton(TextLabel* label) {
        for (Transform* t = label->transform(); t; t = t->parent())
            if (t->gameObject()->name.rfind("Language_", 0) == 0)
                return t->gameObject()->name != "Language_system";
        return false;
    }
};

}  // namespace

TEST_F(MenusFixture, EveryVisibleTextIsLocalizedAndALanguageChangeRewritesThemAllAtOnce) {
    Load();
    OpenEveryMenu();
    const auto* english = Find("en");
    const auto* russian = Find("ru");
    ASSERT_TRUE(english && russian);
    std::set<std::string> englishOnly;
    // Keeps just the English values that Russian translates differently; a text that is the same
    // in both would look like one left behind. A key absent from the Russian dictionary makes at()
    // throw, which fails the test.
    for (auto& [key, value] : english->Dictionary)
        if (russian->Dictionary.at(key) != value) englishOnly.insert(value);

    // Checks each label as it goes and returns the texts shown. It is called again after the
    // language change, so both languages pass the same checks for raw keys and font.
    auto texts = [&] {
        std::set<std::string> shown;
        for (TextLabel* label : VisibleLabels()) {
            EXPECT_EQ(label->text().find('['), std::string::npos)
                << label->gameObject()->name << ": a raw key";
            if (!OnLanguageButton(label)) {
                EXPECT_EQ(label->font(), Languages()->CurrentFont()) << label->gameObject()->name;
                shown.insert(label->text());
            }
        }
        return shown;
    };
    std::set<std::string> before = texts();
    EXPECT_TRUE(before.count("TAP TO START"));
    EXPECT_TRUE(before.count("LEVEL 1"));
    EXPECT_TRUE(before.count("ON"));

    Languages()->ChooseLanguage("ru");  // no frame passes
    for (const std::string& text : texts()) {
        EXPECT_FALSE(englishOnly.count(text)) << "\"" << text << "\" is still English";
        // Catches an English value inside a longer caption, such as a word followed by a number,
        // which the comparison of whole texts above cannot find.
        for (auto& value : englishOnly) EXPECT_EQ(text.find(value + " "), std::string::npos) << text;
    }
    EXPECT_TRUE(texts().count("УРОВЕНЬ 1"));
    EXPECT_TRUE(texts().count("ВКЛ"));
    EXPECT_FALSE(world.Logged("has no glyph"));
}

TEST_F(MenusFixture, TheLanguageOfTheDeviceAndThePlayersChoiceWhichOutlivesTheScene) {
    Load(SystemLanguage::Japanese);
    EXPECT_EQ(Languages()->CurrentLanguage.Value()->Code, "ja");
    auto* settings = Menus::GUIManager::GetUI<SettingsMenu>();
    Menus::GUIManager::Open<SettingsMenu>();
    settings->ChooseLanguage("de");
    EXPECT_EQ(Languages()->CurrentLanguage.Value()->Code, "de");
    // The device still says Japanese, so finding German after the reload shows that the player's
    // choice was stored and comes first.
    SceneManager::LoadScene(0);
    world.Step(2);
    EXPECT_EQ(Languages()->CurrentLanguage.Value()->Code, "de");
    Menus::GUIManager::GetUI<SettingsMenu>()->ChooseLanguage(LanguageManager::kSystem);
    EXPECT_EQ(Languages()->CurrentLanguage.Value()->Code, "ja");
    // The word "system" is stored, not "ja", so the setting goes on following the device.
    EXPECT_EQ(PlayerPrefs::GetString(LanguageManager::kStoredKey), "system");
}

TEST_F(MenusFixture, SettingsStoreTheSensitivityAndTheSound) {
    Load();
    auto* settings = Menus::GUIManager::GetUI<SettingsMenu>();
    Menus::GUIManager::Open<SettingsMenu>();
    world.Step();
    Slider* slider = settings->sensitivitySlider.get();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);  // the designed steering, shown as 100
    EXPECT_FLOAT_EQ(GameSettings::Sensitivity(), 1.0f);
    // The sensitivity is twice the slider's position: 0.5 gives 1.0 and 0.75 gives 1.5.
    slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameSettings::kSensitivityKey), 1.5f);
    EXPECT_FLOAT_EQ(GameSettings::Sensitivity(), 1.5f);
    slider->SetValue(0.0f);  // clamped to the slider's range
    EXPECT_FLOAT_EQ(GameSettings::Sensitivity(), GameSettings::kMinSensitivity);
    // Written past the slider, so the limit has to be applied when the value is read; 40 comes
    // back as the maximum.
    PlayerPrefs::SetFloat(GameSettings::kSensitivityKey, 40.0f);  // a damaged store
    EXPECT_FLOAT_EQ(GameSettings::Sensitivity(), GameSettings::kMaxSensitivity);

    EXPECT_TRUE(GameSettings::SoundOn());
    settings->ToggleSound();
    EXPECT_FALSE(GameSettings::SoundOn());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(GameSettings::kSoundKey, -1), 0);
    EXPECT_EQ(settings->soundCaption->text(), "OFF");
    EXPECT_TRUE(Engine::Current().Module<AudioSystem>().muted());
    settings->CloseClick();
    EXPECT_FALSE(settings->IsActive());
    SceneManager::LoadScene(0);  // the next run starts silent too
    world.Step(2);
    EXPECT_TRUE(Engine::Current().Module<AudioSystem>().muted());
}

TEST_F(MenusFixture, LevelWidgetsShowTheLevelThatPlays) {
    // One counter in range, one below it and one far beyond. Which level 57 lands on depends on
    // how many levels ship, so for it the widgets are only compared with the index the manager
    // reports.
    for (int stored : {2, -3, 57}) {
        PlayerPrefs::SetInt("CurrentLevel", stored);
        Load();
        Menus::GUIManager::Open<GameplayMenu>();
        const int playing = LevelManager::Instance()->PlayingLevelIndex();
        if (stored == 2) {
            EXPECT_EQ(playing, 2);
        } else if (stored == -3) {
            EXPECT_EQ(playing, 0);
        }
        // The widgets count differently: for index 2 the caption reads "LEVEL 3", while the
        // progress bar runs from "2" to "3".
        const std::string caption = "LEVEL " + std::to_string(playing + 1);
        for (LevelText* text : Canvas()->gameObject()->GetComponentsInChildren<LevelText>())
            EXPECT_EQ(text->text->text(), caption) << stored;
        auto* bar = Canvas()->gameObject()->GetComponentInChildren<LevelBar>();
        // The bar counts in groups of five, so index 4 gives 4 and index 5 starts again at 0.
        EXPECT_EQ(bar->Value(), playing % 5) << stored;
        auto* progress = Canvas()->gameObject()->GetComponentInChildren<ProgressBar>();
        EXPECT_EQ(progress->currentLevelText->text(), std::to_string(playing)) << stored;
        EXPECT_EQ(progress->nextLevelText->text(), std::to_string(playing + 1)) << stored;
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(MenusFixture, ProgressFollowsItsTargetAlongTheTrack) {
    Load();
    Menus::GUIManager::Open<GameplayMenu>();
    auto* progress = Canvas()->gameObject()->GetComponentInChildren<ProgressBar>();
    auto* runner = GameObject::Create("Runner");
    // A bare object takes the place of the bar's target, so the test can put it anywhere on the
    // track without running a race.
    progress->target = Ref<Transform>(runner->transform());
    const engine::Spline* track = Level::Instance()->Spline();
    for (double at : {0.0, 0.3, 0.75}) {
        // The way there and back: a share of the track becomes a position, and the bar has to
        // recover the share from it, to within a hundredth.
        runner->transform()->SetPosition(track->EvaluatePosition(at));
        world.Step();
        EXPECT_NEAR(progress->fillImage->fillAmount(), at, 0.01) << at;
    }
}

TEST_F(MenusFixture, WithoutTheCjkFontTheGameStillStartsOnTheDefaultFont) {
    auto content = std::make_shared<GameContent>(*GameContent::Load());
    // The art is copied too, since the copied content still points at the shared one.
    auto art = std::make_shared<ArtInstaller>(*content->art);
    // The second path names a font that is not there, which stands for a device without it.
    art->Apply(
        nlohmann::json::parse(R"({"LanguageFonts": ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                          "/usr/share/fonts/truetype/gone/Cjk.ttc"]})"),
        "art.json");
    content->art = art;
    Load(SystemLanguage::Korean, content);
    EXPECT_TRUE(
        world.Logged("art.json: the font \"/usr/share/fonts/truetype/gone/Cjk.ttc\" cannot be loaded"));
    // The language stays Korean; only the font falls back to the default.
    EXPECT_EQ(Languages()->CurrentLanguage.Value()->Code, "ko");
    EXPECT_EQ(Languages()->CurrentFont(), Font::Default());
    EXPECT_TRUE(Menus::GUIManager::GetUI<StartGameMenu>()->IsActive());
    // A few more frames, so the menus also run with Korean text on the fallback font.
    world.Step(3);
}
