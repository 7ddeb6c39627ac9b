// Coin rewards and the improvements in scene 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/PlayerPrefs.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/cash/StackCash.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PurchasesManager.h"
#include "game/hud/CoinMover.h"
#include "game/hud/CoinsTakeUIManager.h"
#include "game/hud/ImprovementBuyButton.h"
#include "game/hud/ImprovementLevelText.h"
#include "game/hud/ImprovementPriceText.h"
#include "game/hud/MoneyText.h"
#include "game/hud/NextLevelPanel.h"
#include "game/localization/LanguageManager.h"
#include "game/menus/GUIManager.h"
#include "game/menus/GameMenus.h"
#include "game/runner/PlayerController.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

using namespace game;

namespace {

// Builds scene 0 from the game's content. The managers take their starting balance and levels from
// PlayerPrefs, so tests write those before Load. Each load replaces the scene's objects, and
// pointers taken before it must be fetched again.
struct CoinsFixture : ::testing::Test {
    testing_support::TestWorld world;
    GameSceneParts scene;

    void Load(std::shared_ptr<const GameContent> content = GameContent::Load()) {
        // Pinned before the scene is built, because tests compare label texts such as "LEVEL 1"
        // that depend on the language.
        LanguageManager::systemLanguage = [] { return SystemLanguage::English; };
        // The builder runs again at every later load of scene 0, including those the game starts
        // itself, so it holds the content by value and refreshes the parts each time.
        SceneManager::Register(0, "Game", [this, content] { scene = GameScene::Build(content); });
        SceneManager::LoadScene(0);
        world.Step();
    }
    // The language hook, the event subscriptions and the stored preferences are static and would
    // otherwise reach the next test.
    void TearDown() override {
        LanguageManager::systemLanguage = DetectSystemLanguage;
        EventManager::Reset();
        PlayerPrefs::DeleteAll();
    }
    static int Balance() { return CoinsManager::Instance()->CoinsCount.Value(); }
    // Coins still in the air. An arrived coin goes back to the pool instead of being destroyed, so
    // existing is not enough to count.
    std::vector<CoinMover*> Flying() {
        std::vector<CoinMover*> out;
        for (auto* m : world.world().FindObjectsOfType<CoinMover>())
            if (m->flying()) out.push_back(m);
        return out;
    }
    // Ends the level as won and steps once so that the panel is up when it is looked for.
    NextLevelPanel* Win() {
        LevelManager::Instance()->EndLevel({0, true});
        world.Step();
        return world.world().FindObjectOfType<NextLevelPanel>();
    }
    // True picks improvement 0 and false improvement 1; null when the scene has no such button.
    ImprovementBuyButton* BuyButton(bool isFirst) {
        for (auto* b : world.world().FindObjectsOfType<ImprovementBuyButton>())
            if (b->isFirst == isFirst) return b;
        return nullptr;
    }
    const GameMenus::Improvement& Improvement0() const { return scene.menus.improvements[0]; }
};

}  // namespace

TEST_F(CoinsFixture, ARewardIsSplitOverItsCoinsWhichAddTheirSharesAsTheyArriveAndGoBackToThePool) {
    struct Case {
        int reward, count;
        std::vector<int> shares;  // in the order the coins are made; none: credited at once
    };
    // Each coin carries the reward divided by the count, cut towards zero, and the last one also
    // takes the remainder: 25 / 10 = 2, nine coins carry 18 and the last 7. With -25 the same sum
    // gives -2 and -7. A count of 0 makes no coins, so the whole reward is credited directly.
    const std::vector<Case> cases{
        {25, 10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {0, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-25, 10, {-2, -2, -2, -2, -2, -2, -2, -2, -2, -7}},
        {5, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
        {7, 1, {7}},
        {9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + " over " + std::to_string(c.count));
        // Stored before each load so that every case starts from 100 and not from the balance the
        // last one left.
        PlayerPrefs::SetInt("CoinsCount", 100);
        Load();
        auto* flight = CoinsTakeUIManager::Instance();
        std::vector<int> steps;
        int last = Balance();
        // Records the change in balance at each notification. It is tied to this scene's flight
        // because it captures the case's own locals. The case of ten zero shares expects ten steps
        // of 0, so the balance must notify even when its value stays the same.
        CoinsManager::Instance()->CoinsCount.GetObservable().Subscribe(Action<>::Tied(flight, [&] {
            steps.push_back(Balance() - last);
            last = Balance();
        }));
        flight->GetManyCoinsInScreen({270, 480}, c.reward, c.count);
        std::vector<int> shares;
        for (auto* coin : Flying()) shares.push_back(coin->countReward);
        EXPECT_EQ(shares, c.shares);
        // Without coins the single step has already been recorded by the call itself, before the
        // world is stepped.
        if (c.shares.empty()) {
            EXPECT_EQ(steps, std::vector<int>{c.reward});
            continue;
        }
        EXPECT_EQ(Balance(), 100) << "nothing is paid before a coin arrives";
        ASSERT_TRUE(world.StepUntil([&] { return Flying().empty(); }, 120)) << "half a second across";
        // Coins start at different places and may arrive in another order than they were made, so
        // both lists are sorted before comparing.
        std::sort(steps.begin(), steps.end());
        std::vector<int> expected = c.shares;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(steps, expected) << "one step per coin";
        EXPECT_EQ(Balance(), 100 + c.reward);
        EXPECT_EQ(ObjectPool::Get(CoinMover::kPool).takenCount(), 0);
        // The count is exact even for 7 over 1, after cases that made ten coins, so the pool must
        // not carry coins over from an earlier scene.
        EXPECT_EQ(ObjectPool::Get(CoinMover::kPool).freeCount(), c.count);
    }
}

TEST_F(CoinsFixture, TheCoinsFlyFromThePanelToTheCounterAndACoinWithoutSpeedArrivesAtOnce) {
    Load();
    NextLevelPanel* panel = Win();
    // The win is worth 50 and the double pays 100 over ten coins, 10 each, which lets the coin
    // worth 1 further down be told apart.
    panel->DoubleClick();
    auto coins = Flying();
    ASSERT_EQ(coins.size(), 10u);
    const Vector3 from = panel->transform()->GetChild(0)->position();
    const Vector3 counter = CoinsTakeUIManager::Instance()->toPoint->transform()->position();
    for (auto* coin : coins) {
        // 150 canvas units around the reward row: 75 pixels on this half-size screen.
        EXPECT_LE(std::abs(coin->transform()->position().x - from.x), 75.01f);
        EXPECT_LE(std::abs(coin->transform()->position().y - from.y), 75.01f);
        // The counter's depth is dropped: coins fly in the screen plane at z = 0.
        EXPECT_EQ(coin->endPosition, Vector3(counter.x, counter.y, 0.0f));
    }
    // With no speed the coin could never cover the distance, so it has to land on the next step.
    // The nine others are still on their way after that one step.
    coins[0]->speed = 0.0f;
    const int before = Balance();
    world.Step();
    EXPECT_FALSE(coins[0]->flying());
    EXPECT_EQ(Balance(), before + coins[0]->countReward);
    EXPECT_EQ(Flying().size(), 9u);

    // One coin worth 1 from the player's place on the screen.
    const Vector3 player = PlayerController::Instance()->transform()->position();
    CoinsTakeUIManager::Instance()->OnTakeOneCoinInWorld(player);
    auto after = Flying();
    ASSERT_EQ(after.size(), 10u);
    auto one = std::find_if(after.begin(), after.end(), [](CoinMover* m) { return m->countReward == 1; });
    ASSERT_NE(one, after.end()) << "the double's coins are worth 10 each";
    const Vector3 screen = Camera::main()->WorldToScreenPoint(player);
    // No step has passed since the coin was made, so it still stands at its start, the player's
    // world position projected onto the screen.
    EXPECT_LT(Vec3::Distance((*one)->transform()->position(), Vector3(screen.x, screen.y, 0.0f)), 0.01f);
}

TEST_F(CoinsFixture, EachWayOnPaysTheRewardOnceAndTheDoubleTwice) {
    struct Case {
        const char* name;
        bool enableAds;
        std::vector<const char*> clicks;
        int times;
    };
    // Every button is clicked twice to show that the repeat pays nothing. After a double, which
    // pays 2 x 50 = 100, continuing moves on without paying the reward again.
    for (const Case& c : {Case{"double, continue", true, {"double", "double", "continue", "continue"}, 2},
                          Case{"no thanks", true, {"no", "no"}, 1},
                          Case{"only continue", false, {"continue", "continue"}, 1}}) {
        SCOPED_TRACE(c.name);
        Load();
        const int counter = LevelManager::Instance()->CurrentLevel.Value();
        // Fetched while the menu is still hidden, hence the true that includes inactive objects:
        // enableAds must be set before Win shows the panel, which picks its buttons by it.
        auto* panel =
            Menus::GUIManager::GetUI<EndGameWinMenu>()->gameObject()->GetComponentInChildren<NextLevelPanel>(
                true);
        panel->enableAds = c.enableAds;
        panel = Win();
        const int reward = GameManager::Instance()->Status().addedCoins;
        EXPECT_EQ(reward, 50) << "no bills, first place";
        EXPECT_EQ(panel->ContinueButton->activeSelf(), !c.enableAds);
        EXPECT_EQ(panel->DoubleButton->activeSelf(), c.enableAds);
        for (const char* click : c.clicks) {
            const std::string what = click;
            if (what == "double") {
                panel->DoubleClick();
                EXPECT_TRUE(panel->ContinueButton->activeSelf());
                EXPECT_FALSE(panel->DoubleButton->activeSelf());
                EXPECT_FALSE(panel->NoThanksButton->activeSelf());
            }
            if (what == "no") panel->NoClick();
            if (what == "continue") panel->ContinueClick();
        }
        // The reload comes with coins still flying: they are credited before it.
        world.Step(2);
        EXPECT_EQ(Balance(), c.times * reward);
        EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), c.times * reward);
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel.Value(), counter + 1) << "the counter moves on once";
        // Clears the balance so that the next case's total again counts from 0.
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(CoinsFixture, ALostRunPaysNothingAndTheCounterShowsOverTheMenusButNotTheRace) {
    Load();
    // The counter is the object two levels above its text; the name check below catches a changed
    // hierarchy before visibility is tested on the wrong object.
    GameObject* counter =
        world.world().FindObjectOfType<MoneyText>()->transform()->parent()->parent()->gameObject();
    ASSERT_EQ(counter->name, "Money");
    EXPECT_TRUE(counter->activeInHierarchy());
    EventManager::OnStartGame.Invoke();
    // No step lies between the event and this check, so the counter has to hide within the event
    // itself.
    EXPECT_FALSE(counter->activeInHierarchy()) << "the race's top band is there";
    LevelManager::Instance()->EndLevel({0, false});
    EXPECT_EQ(GameManager::Instance()->Status().addedCoins, 0);
    EXPECT_TRUE(counter->activeInHierarchy());
    EXPECT_GT(counter->transform()->GetSiblingIndex(),
              Menus::GUIManager::GetUI<EndGameLoseMenu>()->transform()->GetSiblingIndex())
        << "drawn over the end menus";
}

TEST_F(CoinsFixture, AShortBalanceDisablesBothButtonsAndRefusesABuyWhoeverAsks) {
    // One coin short of the first price, 10.
    PlayerPrefs::SetInt("CoinsCount", 9);
    Load();
    world.Step();
    for (bool isFirst : {true, false}) {
        auto* buy = BuyButton(isFirst);
        ASSERT_NE(buy, nullptr);
        EXPECT_FALSE(buy->button->interactable()) << isFirst;
        EXPECT_EQ(buy->image->sprite, buy->notActiveSprite);
        // Calls the purchase directly, past the disabled button, so the refusal must come from the
        // purchase and not from the button's state alone.
        EXPECT_FALSE(buy->BuyClick());
        EXPECT_EQ(PurchasesManager::Instance()->Level(isFirst).Value(), 0);
        EXPECT_EQ(Balance(), 9);
    }
    EXPECT_TRUE(world.Logged("the price 10 is above the balance 9; nothing is bought"));
    // Exactly the price is enough. The buttons follow the balance's change at once, without a
    // step.
    CoinsManager::Instance()->CoinsCount.SetValue(10);
    for (bool isFirst : {true, false}) {
        EXPECT_TRUE(BuyButton(isFirst)->button->interactable()) << isFirst;
        EXPECT_EQ(BuyButton(isFirst)->image->sprite, BuyButton(isFirst)->normalSprite);
    }
    const Vector2 at =
        Improvement0().button->gameObject()->GetComponent<RectTransform>()->screenRect().center();
    // A real tap, with press and release in separate steps. It takes the whole balance, 10 - 10 =
    // 0, which disables the button again.
    world.TouchDown(0, at);
    world.Step();
    world.TouchUp(0, at);
    world.Step();
    EXPECT_EQ(PurchasesManager::Instance()->Improvement0Level.Value(), 1) << "a tap on the button buys";
    EXPECT_EQ(Balance(), 0);
    EXPECT_FALSE(BuyButton(true)->button->interactable());
    EXPECT_TRUE(Menus::GUIManager::GetUI<StartGameMenu>()->IsActive()) << "the tap does not start the run";
}

TEST_F(CoinsFixture, APurchaseIsStoredShownAndBothEffectsShowInTheNextRun) {
    // Enough for both first levels at 10 each: 25 falls to 15 and then to 5. The label counts from
    // one, so a stored level of 0 reads "LEVEL 1".
    PlayerPrefs::SetInt("CoinsCount", 25);
    Load();
    world.Step();
    EXPECT_EQ(Improvement0().level->text(), "LEVEL 1");
    EXPECT_EQ(Improvement0().price->text(), "10");
    EXPECT_EQ(world.world().FindObjectOfType<MoneyText>()->text->text(), "25");
    ASSERT_TRUE(BuyButton(true)->BuyClick());
    EXPECT_EQ(PlayerPrefs::GetInt("Improvement0Level"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsCount"), 15);
    EXPECT_EQ(Improvement0().level->text(), "LEVEL 2");
    EXPECT_EQ(Improvement0().price->text(), "15") << "the shipped prices grow by half a level";
    EXPECT_EQ(world.world().FindObjectOfType<MoneyText>()->text->text(), "15");
    ASSERT_TRUE(BuyButton(false)->BuyClick());
    EXPECT_EQ(PlayerPrefs::GetInt("Improvement1Level"), 1);
    EXPECT_EQ(Balance(), 5);

    // The effects are applied when a scene is built, so the purchases show only after a reload,
    // which takes the levels from the preferences.
    SceneManager::LoadScene(0);
    world.Step(2);
    auto* stack = PlayerController::Instance()->gameObject()->GetComponent<StackCash>();
    EXPECT_EQ(stack->AmountMoney(), 5) << "improvement 0 lays bills on the pile";
    EXPECT_EQ(stack->stack().size(), 5u);
    LevelManager::Instance()->EndLevel({0, true});
    // The sum comes to 60.5 and is paid as the whole number 61.
    EXPECT_EQ(GameManager::Instance()->Status().addedCoins, 61) << "(5 bills + 50) x 1.1";
}

TEST_F(CoinsFixture, ImprovementOverridesHoldAtEveryLoadAndTheRunStartsWithTheirBills) {
    // A copy, because Load hands out content that is const and the overrides have to be written
    // into it.
    auto content = std::make_shared<GameContent>(*GameContent::Load());
    auto overrides = std::make_shared<OverridesInstaller>();
    overrides->Improvement0Level = 2;
    overrides->Improvement1Level = 3;
    content->overrides = overrides;
    // A stored level that the override must replace: 3 wins over 7 and is itself written to the
    // preferences.
    PlayerPrefs::SetInt("Improvement1Level", 7);
    Load(content);
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Improvement0Level"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Improvement1Level"), 3);
    // The price works out at 33.75 and is rounded to 34.
    EXPECT_EQ(PurchasesManager::Instance()->Improvement1Price.Value(), 34) << "10 x 1.5^3";
    // Two levels of improvement 0 at five bills each.
    EXPECT_EQ(PlayerController::Instance()->gameObject()->GetComponent<StackCash>()->AmountMoney(), 10);
}
