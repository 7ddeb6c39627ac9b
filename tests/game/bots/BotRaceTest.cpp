// Bots at the finish and rammed by the player, on the game's scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/TextLabel.h"
#include "game/bots/BotSpawner.h"
#include "game/bots/FinishBot.h"
#include "game/bots/InteractionController.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/catchup/BotTeleport.h"
#include "game/race/Finish.h"
#include "game/race/FinishPlayer.h"
#include "game/race/NumberInRace.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

// Fixture for races against bots. Finish and ram tests hand colliders straight to OnTriggerEnter,
// so a touch happens exactly when the test says so and not when physics would bring the bodies
// together.
struct BotRace : RaceScene {
    BotSpawner* bots = nullptr;

    void LoadBots(int count, const std::string& more = "") {
        Load(R"({"type": "botSpawner", "count": )" + std::to_string(count) + "}" + more);
        bots = world.world().FindObjectOfType<BotSpawner>();
        ASSERT_NE(bots, nullptr);
        world.Step(2);
        // No catch-up drops here.
        player()->gameObject()->GetComponent<BotTeleport>()->SetEnabled(false);
    }
    VehicleSetter* Bot(size_t i) { return bots->Bots().at(i).get(); }
    GameObject* BotObject(size_t i) { return Bot(i)->gameObject(); }
    engine::Collider& Bag() {
        return *Finish::Instance()->transform()->Find("Bag")->gameObject()->GetComponent<engine::Collider>();
    }
    engine::Collider& PlayerBody() {
        return *player()->gameObject()->GetComponent<engine::CapsuleCollider>();
    }
    InteractionController* Hit(size_t i) { return BotObject(i)->GetComponent<InteractionController>(); }
    // Goes through the bot's own StackCash, one new bill instance per unit, so its AmountMoney
    // rises as the bills are laid.
    void GiveBotBills(size_t bot, int count) {
        for (int i = 0; i < count; ++i)
            BotObject(bot)->GetComponent<StackCash>()->AddMoney(
                Object::Instantiate(CashArt::BillPrefab(), nullptr)->transform());
    }
};

// Bots arrive in index order, so bot i must end at FinishPoints[i] and the player, coming fourth,
// takes the last place.
TEST_F(BotRace, ThreeBotsFirstTakePointsZeroToTwoThePlayerTheFourthAndTheEndScreenSaysSo) {
    LoadBots(3, R"(, {"type": "finish", "at": 0.9})");
    StartRace();
    Finish* finish = Finish::Instance();
    // Three bots and the player make four places.
    ASSERT_EQ(finish->FinishPoints.size(), 4u);
    ASSERT_NE(world.world().FindObjectOfType<NumberInRace>()->FinishNumberInRaceText[0].get(), nullptr);
    for (size_t i = 0; i < 3; ++i) {
        // Two touches by three bots make six calls. A count of 3 afterwards shows that a bot's
        // second touch neither takes a place nor moves the next bot one place back.
        BotObject(i)->GetComponent<FinishBot>()->OnTriggerEnter(Bag());
        BotObject(i)->GetComponent<FinishBot>()->OnTriggerEnter(Bag());  // touched twice: once
    }
    EXPECT_EQ(finish->numberOnFinish, 3);
    EXPECT_TRUE(finish->confetti[0]->activeSelf());
    // The bots are moved to their places over time, so positions are compared only after 2.1 s.
    world.StepSeconds(2.1);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Vec3::Distance(Bot(i)->transform()->position(), finish->FinishPoints[i]->position()),
                  1e-2f);
        EXPECT_TRUE(Bot(i)->IsFinished());
        EXPECT_TRUE(Bot(i)->Animator()->GetBool("Dancing"));
        EXPECT_FALSE(BotTeleport::Eligible(*Bot(i)));
    }
    // Switched off by hand, because confetti left on from the first bot would hide a restart by
    // the player's arrival.
    finish->confetti[0]->SetActive(false);
    auto* arrival = player()->gameObject()->GetComponent<FinishPlayer>();
    arrival->OnTriggerEnter(Bag());
    EXPECT_EQ(finish->numberOnFinish, 4);
    EXPECT_FALSE(finish->confetti[0]->activeSelf()) << "the confetti starts at the first arrival only";
    // The end is bracketed: nothing reported 4.4 s after the player's arrival, exactly one report
    // by 4.6 s.
    world.StepSeconds(4.4);
    EXPECT_TRUE(ends.empty());
    world.StepSeconds(0.2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].win);
    EXPECT_EQ(ends[0].addedCoins, 10) << "no bills; fourth place's bonus";
    auto* label = world.world().FindObjectOfType<NumberInRace>()->FinishNumberInRaceText[0].get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "4-TH PLACE");
}

// A hit needs both the player's vehicle tag and the player's pile above the collider. The first
// two colliders each fail this, and only the third starts the throw.
TEST_F(BotRace, ThePlayerOnFootThrowsABotAsideAndTakesItsBillsOneHitPerThreeSeconds) {
    LoadBots(1);
    StartRace();
    world.StepSeconds(1.0);
    GiveBotBills(0, 3);
    const Vector3 before = Bot(0)->transform()->position();
    // Taken before the hit, so that the final check can count exactly the three bills that came
    // from the bot.
    const std::int64_t had = stack()->AmountMoney();
    GameObject* stranger = GameObject::Create("Stranger");
    Hit(0)->OnTriggerEnter(*stranger->AddComponent<engine::CapsuleCollider>());
    EXPECT_FALSE(Hit(0)->HitTaken()) << "only the player hits";
    GameObject* loose = GameObject::Create("LooseBody");
    loose->tag = InteractionController::playerTransportTag;
    Hit(0)->OnTriggerEnter(*loose->AddComponent<engine::CapsuleCollider>());
    EXPECT_FALSE(Hit(0)->HitTaken()) << "a vehicle body without the player's pile above it";
    Hit(0)->OnTriggerEnter(PlayerBody());
    ASSERT_TRUE(Hit(0)->HitTaken());
    // The bot's pile is empty at once, while the player's gain is checked only after the bills
    // have had time to fly over.
    EXPECT_EQ(BotObject(0)->GetComponent<StackCash>()->AmountMoney(), 0);
    // Half a second in, the bot is at the top of its arc; at 1.05 s it is back at height 0.
    world.StepSeconds(0.5);
    EXPECT_NEAR(Bot(0)->transform()->position().y, InteractionController::kThrowHeight, 0.05f);
    world.StepSeconds(0.55);
    const Vector3 landed = Bot(0)->transform()->position();
    EXPECT_NEAR(landed.y, 0.0f, 0.05f);
    EXPECT_GT(landed.z, before.z + 10.0f) << "thrown ahead";
    Hit(0)->OnTriggerEnter(PlayerBody());  // within the 3 s: nothing
    // This brings the time since the first hit to 4.05 s, past the 3 s in which the bot cannot be
    // hit again.
    world.StepSeconds(3.0);
    EXPECT_EQ(stack()->AmountMoney(), had + 3) << "the bills flew over";
    EXPECT_FALSE(Hit(0)->HitTaken());
    // Half a unit of slack is allowed backwards; a bot put back where it was hit would be over ten
    // units short.
    EXPECT_GE(Bot(0)->transform()->position().z, landed.z - 0.5f) << "resumes from where it landed";
}

TEST_F(BotRace, OnABoatOrAFlyerThePlayerPassesThroughABot) {
    // The level is loaded anew for each ride, so the second one starts with a fresh bot and fresh
    // piles.
    for (TransportType ride : {TransportType::Water, TransportType::Fly}) {
        LoadBots(1);
        StartRace();
        world.StepSeconds(1.0);
        // The player needs money for the ride, since vehicles are paid for from the pile.
        GiveBills(40);
        GiveBotBills(0, 3);
        spawner()->SetTransport(RunnerConfig::Shared().transports.Get(ride), {});
        world.Step();
        Hit(0)->OnTriggerEnter(PlayerBody());
        EXPECT_FALSE(Hit(0)->HitTaken()) << static_cast<int>(ride);
        // The same collider that throws a bot when the player is on foot must here leave all three
        // bills in place.
        EXPECT_EQ(BotObject(0)->GetComponent<StackCash>()->AmountMoney(), 3) << static_cast<int>(ride);
    }
}

}  // namespace
}  // namespace runner_test
