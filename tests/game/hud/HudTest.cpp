/*
 * Builds a small canvas scene for each HUD widget, drives it with frames, touches and direct
 * calls, and checks the transforms, images, labels, stored preferences and log messages that
 * follow. A test hands Load a builder that adds its widgets and keeps pointers to them. These
 * belong to the scene just loaded, so a test that loads again has to fetch them anew. PlayerPrefs
 * and EventManager are static and shared between tests, which is why the fixture clears both after
 * each one.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/hud/BreathAnimationUI.h"
#include "game/hud/EmojiSetter.h"
#include "game/hud/FlareAnimation.h"
#include "game/hud/LevelBar.h"
#include "game/hud/SensitivityText.h"
#include "game/hud/SteerHint.h"
#include "game/hud/TabPanel.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

RectTransform* MakeRect(const std::string& name, Transform* parent) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    return rt;
}

// A canvas and a level manager whose counter picks one of ten empty levels.
struct HudFixture : ::testing::Test {
    testing_support::TestWorld world;
    Transform* canvas = nullptr;

    // The counter is stored before the scene is built, so that it is in place for whatever reads
    // it at start. `build` runs last, with the managers and the canvas already there. It sets a
    // widget's fields after AddComponent, so results are read only after the frame stepped at the
    // end.
    void Load(int counter, std::function<void(Transform*)> build) {
        PlayerPrefs::SetInt("CurrentLevel", counter);
        world.LoadScene([this, build] {
            GameObject::Create("GameManager")->AddComponent<GameManager>();
            auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
            Prefab empty{"Level", [](Transform* parent) { return GameObject::Create("Level", parent); }};
            levels->startLevel = empty;
            levels->silentLevels.assign(10, empty);
            auto* c = GameObject::Create("Canvas");
            c->AddComponent<Canvas>();
            canvas = c->transform();
            build(canvas);
        });
        world.Step();
    }
    // gtest calls this while `world` still exists, since members are destroyed with the fixture
    // afterwards. Left in place, a stored counter or SteerHint's done key would leak into the next
    // test.
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        EventManager::Reset();
    }
};

std::shared_ptr<Sprite> Square(int size) {
    return Sprite::Create(RgbaImage(size, size, Color::white), "square");
}

Prefab Dot() {
    return Prefab{"Dot", [](Transform* parent) {
                      auto* dot = MakeRect("Dot", parent);
                      dot->gameObject()->AddComponent<Image>();
                      auto* number = MakeRect("Number", dot->transform());
                      number->gameObject()->AddComponent<TextLabel>();
                      return dot->gameObject();
                  }};
}

struct DotState {
    std::string marks;    // per dot: '+' on, '-' off
    std::string numbers;  // the numbers shown, space separated
};

// Goes through the dots in child order. A sprite other than `on`, or none, reads as '-', and a
// number counts only while its label is enabled. Sprites are compared by pointer, so the on and
// the off sprite must be separate objects.
DotState Read(const LevelBar& bar, const std::shared_ptr<Sprite>& on) {
    DotState s;
    for (int i = 0; i < bar.transform()->childCount(); ++i) {
        GameObject* dot = bar.transform()->GetChild(i)->gameObject();
        s.marks += dot->GetComponent<Image>()->sprite == on ? '+' : '-';
        auto* label = dot->GetComponentInChildren<TextLabel>(true);
        if (label->enabled()) s.numbers += (s.numbers.empty() ? "" : " ") + label->text();
    }
    return s;
}

}  // namespace

// The counter splits into a row and a place in it: with 5 dots, counter 7 is place 7 % 5 = 2 of
// the row from 6 to 10. The two dots before it are on, the dot for 8 is off and without a number,
// and the later ones show "9 10".
TEST_F(HudFixture, LevelBarMarksThePassedDotsOfTheLevelsRow) {
    struct Case {
        int counter;
        int dots;
        const char* marks;
        const char* numbers;
    };
    const Case cases[] = {
        {0, 5, "-----", "2 3 4 5"}, {7, 5, "++---", "9 10"}, {5, 5, "-----", "7 8 9 10"},
        {4, 5, "++++-", ""},        {9, 3, "-----", ""},     {2, 1, "-", ""},
    };
    auto on = Square(80), off = Square(60);
    for (const Case& c : cases) {
        LevelBar* bar = nullptr;
        Load(c.counter, [&](Transform* canvas) {
            bar = MakeRect("LevelBar", canvas)->gameObject()->AddComponent<LevelBar>();
            bar->circleTemplate = Dot();
            bar->onSprite = on;
            bar->offSprite = off;
            bar->startMaxValue = c.dots;
        });
        if (c.dots == 3) {  // counter 9 of 3 dots: the last of its row
            EXPECT_EQ(bar->Value(), 0) << c.counter;
            EXPECT_EQ(Read(*bar, on).marks, "---");
            continue;
        }
        EXPECT_EQ(bar->Value(), c.counter % c.dots) << c.counter;
        EXPECT_EQ(Read(*bar, on).marks, c.marks) << c.counter;
        EXPECT_EQ(Read(*bar, on).numbers, c.numbers) << c.counter;
        EXPECT_EQ(bar->rectTransform->size().x, c.dots * 100.0f);
    }
}

// startMaxValue is left at its default, and the first SetMaxValue(5) counts on that default being
// 5.
TEST_F(HudFixture, LevelBarGrowsAndShrinksOnLiveDotsOnly) {
    LevelBar* bar = nullptr;
    auto on = Square(80), off = Square(60);
    Load(7, [&](Transform* canvas) {
        bar = MakeRect("LevelBar", canvas)->gameObject()->AddComponent<LevelBar>();
        bar->circleTemplate = Dot();
        bar->onSprite = on;
        bar->offSprite = off;
    });
    Transform* first = bar->transform()->GetChild(0);
    bar->SetMaxValue(5);  // the same: the dots stay as they are
    EXPECT_EQ(bar->transform()->GetChild(0), first);
    bar->SetMaxValue(7);
    EXPECT_EQ(bar->transform()->childCount(), 7);
    EXPECT_EQ(bar->rectTransform->size().x, 700.0f);
    // The dot of index 6 sits in the middle of its 100-unit cell: 6 * 100 + 50 = 650.
    EXPECT_EQ(
        bar->transform()->GetChild(6)->gameObject()->GetComponent<RectTransform>()->anchoredPosition().x,
        650.0f);
    // Shrinking and growing again in one frame: the doomed dots are out of the count at once.
    bar->SetMaxValue(3);
    EXPECT_EQ(bar->transform()->childCount(), 3);
    bar->SetValue(2);
    EXPECT_EQ(Read(*bar, on).marks, "++-");
    bar->SetMaxValue(4);
    EXPECT_EQ(bar->transform()->childCount(), 4);
    // Gives the removed dots a frame to go away for good. The count must hold at 4 and the first
    // dot must still be the original one, so resizing may not replace the dots it keeps.
    world.Step();
    EXPECT_EQ(bar->transform()->childCount(), 4);
    EXPECT_EQ(bar->transform()->GetChild(0), first);

    bar->SetMaxValue(-2);
    EXPECT_EQ(bar->MaxValue(), 0);
    EXPECT_EQ(bar->transform()->childCount(), 0);
    EXPECT_TRUE(world.Logged("LevelBar: -2 dots asked for"));
    bar->SetValue(1);  // nothing to mark, nothing fails
}

// With no dots, counter % dots would divide by zero, so the bar has to settle on 0 without working
// out a place.
TEST_F(HudFixture, LevelBarWithoutDotsSetsNothing) {
    LevelBar* bar = nullptr;
    Load(3, [&](Transform* canvas) {
        bar = MakeRect("LevelBar", canvas)->gameObject()->AddComponent<LevelBar>();
        bar->circleTemplate = Dot();
        bar->startMaxValue = 0;
    });
    EXPECT_EQ(bar->MaxValue(), 0);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->transform()->childCount(), 0);
}

TEST_F(HudFixture, TabButtonsCountButtonsOnlyAndABadPageChangesNothing) {
    TabPanel* tabs = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> selected;
    Load(0, [&](Transform* canvas) {
        tabs = GameObject::Create("Tabs", canvas)->AddComponent<TabPanel>();
        auto* row = MakeRect("Buttons", tabs->transform());
        auto* pages = MakeRect("Pages", tabs->transform());
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(MakeRect("Tab", row->transform())->gameObject()->AddComponent<Button>());
            // The divider takes child index 1, which moves the second and third buttons to 2 and
            // 3. Their pages must still be 1 and 2, so an index taken from the child position
            // would fail here.
            if (i == 0) MakeRect("Divider", row->transform());  // a decoration between the buttons
            MakeRect("Page" + std::to_string(i), pages->transform())->gameObject()->SetActive(i == 0);
        }
        tabs->tabButtonsParent = Ref<Transform>(row->transform());
        tabs->tabPagesParent = Ref<Transform>(pages->transform());
        tabs->OnPageSelected = [&](int i) { selected.push_back(i); };
    });
    ASSERT_EQ(tabs->Pages().size(), 3u);
    buttons[2]->onClick.Invoke();
    buttons[1]->onClick.Invoke();
    EXPECT_EQ(selected, (std::vector<int>{2, 1}));
    EXPECT_FALSE(tabs->Pages()[0]->activeSelf());
    EXPECT_TRUE(tabs->Pages()[1]->activeSelf());
    EXPECT_FALSE(tabs->Pages()[2]->activeSelf());
    // One below the range and one just past it, as three pages have indices 0 to 2. Neither may
    // change the page or call OnPageSelected, so `selected` stays at two entries.
    for (int bad : {-1, 3}) tabs->SelectPage(bad);
    EXPECT_TRUE(tabs->Pages()[1]->activeSelf());
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_TRUE(world.Logged("TabPanel: page 3 asked for, but there are 3 pages"));
}

TEST_F(HudFixture, BreathFollowsItsCurveAndLoopsAnEmptyCurveIsLogged) {
    BreathAnimationUI* breath = nullptr;
    BreathAnimationUI* empty = nullptr;
    Load(0, [&](Transform* canvas) {
        breath = MakeRect("Pulse", canvas)->gameObject()->AddComponent<BreathAnimationUI>();
        breath->curve = AnimationCurve({{0.0f, 1.0f, 0, 0}, {0.5f, 1.5f, 0, 0}, {1.0f, 1.0f, 0, 0}});
        empty = MakeRect("Still", canvas)->gameObject()->AddComponent<BreathAnimationUI>();
    });
    EXPECT_FLOAT_EQ(breath->totalTime, 1.0f);
    world.StepSeconds(0.5);
    // Each frame shows the curve at the time before the frame's own step.
    EXPECT_NEAR(breath->transform()->localScale().x, breath->curve.Evaluate(breath->currentTime - 1 / 60.0f),
                1e-4f);
    EXPECT_GT(breath->transform()->localScale().x, 1.4f);
    EXPECT_EQ(breath->transform()->localScale().z, 0.0f);
    // About 1.1 s have run on a 1 s curve after this; without the wrap currentTime would be above
    // 1.
    world.StepSeconds(0.6);
    EXPECT_LT(breath->currentTime, 0.2f);  // wrapped to the start
    EXPECT_TRUE(world.Logged("BreathAnimationUI: the curve has no keys"));
    EXPECT_EQ(empty->transform()->localScale().x, 1.0f);
}

TEST_F(HudFixture, FlareSweepsPausesAndSweepsAgain) {
    FlareAnimation* flare = nullptr;
    Load(0, [&](Transform* canvas) {
        flare = MakeRect("Flare", canvas)->gameObject()->AddComponent<FlareAnimation>();
        flare->startPosX = -200;
        flare->endPosX = 200;
        flare->animationTime = 0.5f;
        flare->animationDelayTime = 1.0f;
    });
    auto x = [&] { return flare->gameObject()->GetComponent<RectTransform>()->anchoredPosition().x; };
    EXPECT_EQ(x(), -200.0f);
    world.StepSeconds(0.3);
    EXPECT_GT(x(), -200.0f);
    EXPECT_LT(x(), 200.0f);
    // The comparison is exact, so the sweep has to stop on endPosX itself and not near it. About
    // 0.2 s is left, some 12 frames, well within the 40 allowed.
    ASSERT_TRUE(world.StepUntil([&] { return x() == 200.0f; }, 40));
    int paused = 0;
    // Counts the frames on which the flare stands at the end. The cap of 200 ends the wait if it
    // never starts over, and the check below then fails.
    world.StepUntil([&] { return x() != 200.0f || ++paused > 200; });
    EXPECT_NEAR(paused, 60, 2);  // the delay of 1 s, then back to the start
    // A sweep covers 400 units in 30 frames, about 13.3 each, so one frame into the new sweep x is
    // near -187 and still below -180.
    EXPECT_LT(x(), -180.0f);
    world.StepSeconds(0.25);
    EXPECT_NEAR(x(), 0.0f, 15.0f);
}

TEST(SensitivityText, FormatsRoundedWithTwoDigitsAndCommaGroups) {
    struct Case {
        float value;
        const char* text;
    };
    // Halves round away from zero: 1.5 gives "02" and -2.5 gives "-03", where rounding halves to
    // even would give -2. The padding to two digits leaves the sign out of the count.
    for (Case c : {Case{0.03f * 200, "06"}, Case{200, "200"}, Case{100, "100"}, Case{0, "00"},
                   Case{9.5f, "10"}, Case{1.5f, "02"}, Case{-2.5f, "-03"}, Case{1250, "1,250"},
                   Case{1234567, "1,234,567"}, Case{-3, "-03"}})
        EXPECT_EQ(SensitivityText::Format(c.value), c.text) << c.value;
}

TEST_F(HudFixture, SensitivityTextShowsTheSlider) {
    Slider* slider = nullptr;
    TextLabel* label = nullptr;
    Load(0, [&](Transform* canvas) {
        slider = MakeRect("Slider", canvas)->gameObject()->AddComponent<Slider>();
        label = MakeRect("Value", canvas)->gameObject()->AddComponent<TextLabel>();
        auto* readout = slider->gameObject()->AddComponent<SensitivityText>();
        readout->slider = Ref<Slider>(slider);
        readout->text = Ref<TextLabel>(label);
    });
    // The text shows 200 times the slider's value, so 0.03 gives 6, padded to "06".
    slider->SetValue(0.03f);
    world.Step();
    EXPECT_EQ(label->text(), "06");
    slider->SetValue(1.0f);
    world.Step();
    EXPECT_EQ(label->text(), "200");
    slider->SetValue(0.0075f);  // 1.5 in the slider's float, just under it in double
    world.Step();
    EXPECT_EQ(label->text(), "02");
}

TEST_F(HudFixture, EmojiFromTheRightListAndAnEmptyListIsLogged) {
    Image* happy = nullptr;
    Image* sad = nullptr;
    auto smile = Square(8);
    Load(0, [&](Transform* canvas) {
        // Set while the scene is built, before the frame that Load steps. With one entry the
        // sprite picked is certain, and NegativeEmoji stays unfilled for the second setter.
        GameManager::Instance()->artInstaller->PositiveEmoji = {smile};
        for (bool positive : {true, false}) {
            auto* image = MakeRect("Emoji", canvas)->gameObject()->AddComponent<Image>();
            image->gameObject()->AddComponent<EmojiSetter>()->isPositive = positive;
            (positive ? happy : sad) = image;
        }
    });
    EXPECT_EQ(happy->sprite, smile);
    EXPECT_EQ(sad->sprite, nullptr);
    EXPECT_TRUE(world.Logged("EmojiSetter: the art configuration has no NegativeEmoji"));
}

TEST_F(HudFixture, SteerHintStaysUntilTheFirstDragOfANewPlayerOnTheStartLevel) {
    auto build = [](Transform* canvas) {
        MakeRect("SteerHint", canvas)->gameObject()->AddComponent<SteerHint>();
    };
    // Looks the hint up in the world each time, because a held pointer would dangle once the hint
    // is destroyed.
    auto hint = [&] { return world.engine().world().FindObjectOfType<SteerHint>(); };
    Load(0, build);
    ASSERT_NE(hint(), nullptr);
    world.TouchDown(0, {270, 300});
    world.Step(3);
    ASSERT_NE(hint(), nullptr);  // a press that has not moved is no drag
    // Six pixels from the press are too few to be a drag; the next move, 30 pixels from it, is
    // enough.
    world.TouchMove(0, {276, 300});
    world.Step();
    ASSERT_NE(hint(), nullptr);
    world.TouchMove(0, {300, 300});
    world.Step();
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(SteerHint::kDoneKey), 1);
    world.TouchUp(0, {300, 300});
    world.Step();

    Load(0, build);  // the start level again: the player knows by now
    EXPECT_EQ(hint(), nullptr);
    PlayerPrefs::DeleteAll();
    Load(0, build);
    world.Step();
    LevelManager::Instance()->EndLevel({0, false});  // the end of the level takes it away
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(SteerHint::kDoneKey), 0);
    // With the done key cleared, the level is the only thing left to keep the hint away.
    PlayerPrefs::DeleteAll();
    Load(1, build);  // not the start level
    EXPECT_EQ(hint(), nullptr);
}
