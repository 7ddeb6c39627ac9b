/*
 * Checks which transport a gate hands over, to whom, and how often. Each test loads a level with
 * one gate and calls OnTriggerEnter itself, so the order and number of contacts are exact. The
 * racer's bills choose a band, the band's transport goes to the player's spawner or to a bot
 * through IGateBot, and a latch on that racer blocks repeats for a number of frames. FakeBot
 * records what it receives.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/runner/Gate.h"
#include "game/runner/IGateBot.h"
#include "tests/game/runner/RaceScene.h"

namespace runner_test {
namespace {

// A bot as the gate sees it: what it was handed, and where a boat would take it.
class FakeBot : public engine::Component, public IGateBot {
public:
    std::vector<std::string> handed;
    // Empty until the gate names a target, so a test can tell "never told" from a target at the
    // origin.
    std::optional<Vector3> boatTarget;
    void SetBoatTarget(const WaterEntry& p) override { boatTarget = p.position; }
    void ChangeState(const Transport& t) override { handed.push_back(t.name); }
};

struct Gates : RaceScene {
    Gate* gate = nullptr;
    // The argument is a piece of JSON with the gate's moneyCount and transports, without outer
    // braces, since it is joined into the item here.
    void LoadGate(const std::string& bands) {
        Load(R"({"type": "transportGate", "at": 0.5, )" + bands +
             R"(, "side": "right"}, {"type": "road", "at": 0.8})");
        gate = world.world().FindObjectOfType<Gate>();
        ASSERT_NE(gate, nullptr);
    }
    engine::Collider& PlayerTrigger() {
        return *player()->gameObject()->GetComponent<engine::CapsuleCollider>();
    }
    // A bot far from the track, so only the contacts the test makes reach the gate.
    std::pair<FakeBot*, engine::Collider*> MakeBot(int bills) {
        auto* bot = GameObject::Create("Bot");
        bot->tag = "Bot";
        bot->transform()->SetPosition({500.0f, 0.0f, 0.0f});
        auto* fake = bot->AddComponent<FakeBot>();
        auto* stackCash = bot->AddComponent<StackCash>();
        auto* anchor = GameObject::Create("Anchor", bot->transform());
        stackCash->pointsSpawn = {anchor->transform()};
        auto* collider = bot->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        // Lets the new components start before bills are added to the stack.
        world.Step();
        for (int i = 0; i < bills; ++i)
            stackCash->AddMoney(Object::Instantiate(CashArt::BillPrefab(), nullptr)->transform());
        return {fake, collider};
    }
};

TEST_F(Gates, TheBandIsTheFirstWhoseThresholdIsAboveTheMoneyOrTheLast) {
    LoadGate(R"("moneyCount": [10, 30, 60], "transports": ["Track", "Car", "Boat"])");
    // A threshold equal to the money is not above it: 10 bills skip band 0 and take band 1, whose
    // 30 is higher. At 60 and 500 nothing is higher, so the last band applies.
    const std::pair<double, int> cases[] = {{0, 0},  {9, 0},  {10, 1}, {29, 1},
                                            {30, 2}, {59, 2}, {60, 2}, {500, 2}};
    for (auto [money, band] : cases) EXPECT_EQ(gate->BandFor(money), band) << money << " bills";
    gate->moneyCount = {0, 20};
    EXPECT_EQ(gate->BandFor(0), 1) << "0 is not above 0";
    gate->moneyCount.clear();
    // With no bands there is no last one to fall back on, and -1 says so.
    EXPECT_EQ(gate->BandFor(5), -1);
}

TEST_F(Gates, APlayerIsHandedOneTransportPerPassageAndABotDoesNotClearItsLatch) {
    LoadGate(R"("moneyCount": [0], "transports": ["Car"])");
    GiveBills(5);
    auto [bot, botTrigger] = MakeBot(3);
    StartRace();
    gate->OnTriggerEnter(PlayerTrigger());
    EXPECT_EQ(spawner()->takenTransports().size(), 1u);
    world.Step(20);
    // Comes 20 frames into the player's latch, to show that each racer has its own timer.
    gate->OnTriggerEnter(*botTrigger);
    gate->OnTriggerEnter(*botTrigger);
    EXPECT_EQ(bot->handed, (std::vector<std::string>{"Car"})) << "a bot's second contact in a passage is one";
    // Brings the total to two frames short of the player's full latch. Had the bot's contact
    // restarted it, the release checked below would come about 20 frames later.
    world.Step(Gate::kLatchFrames - 20 - 2);
    EXPECT_TRUE(gate->playerTouchGate()) << "the bot's contact did not restart the player's timer";
    gate->OnTriggerEnter(PlayerTrigger());
    EXPECT_EQ(spawner()->takenTransports().size(), 1u);
    // One frame past the full latch, counted from the first contact. The refused contact three
    // frames ago did not extend it.
    world.Step(3);
    EXPECT_FALSE(gate->playerTouchGate());
    gate->OnTriggerEnter(PlayerTrigger());
    EXPECT_EQ(spawner()->takenTransports().size(), 2u);
}

TEST_F(Gates, ABotTakingABoatIsToldTheWaterEntryFirst) {
    // Two equal thresholds split racers at 10: 2 bills take the first band, while 12 find none
    // higher and fall to the last.
    LoadGate(R"("moneyCount": [10, 10], "transports": ["Car", "Boat"])");
    auto [poor, poorTrigger] = MakeBot(2);
    auto [rich, richTrigger] = MakeBot(12);
    gate->OnTriggerEnter(*poorTrigger);
    gate->OnTriggerEnter(*richTrigger);
    EXPECT_EQ(poor->handed, (std::vector<std::string>{"Car"}));
    EXPECT_FALSE(poor->boatTarget.has_value());
    EXPECT_EQ(rich->handed, (std::vector<std::string>{"Boat"}));
    ASSERT_TRUE(rich->boatTarget.has_value());
    EXPECT_EQ(*rich->boatTarget, gate->boatPoint->position());
}

TEST_F(Gates, ABotTakingAFlyerIsToldTheGatesHeadingFirst) {
    LoadGate(R"("moneyCount": [10, 10], "transports": ["Car", "Flyer"])");
    auto [rich, richTrigger] = MakeBot(12);
    gate->OnTriggerEnter(*richTrigger);
    EXPECT_EQ(rich->handed, (std::vector<std::string>{"Flyer"}));
    // The flyer's heading arrives through the same SetBoatTarget call as a boat's entry point.
    EXPECT_TRUE(rich->boatTarget.has_value());
}

TEST_F(Gates, AContactWithNeitherTagIsIgnoredAndAGateWithoutBandsHandsNothing) {
    LoadGate(R"("moneyCount": [0], "transports": ["Car"])");
    auto [bot, trigger] = MakeBot(3);
    trigger->gameObject()->tag = "Untagged";
    gate->OnTriggerEnter(*trigger);
    EXPECT_TRUE(bot->handed.empty());
    // An ignored contact must not latch, or the next check would pass for the wrong reason.
    EXPECT_FALSE(gate->IsLatched(trigger->gameObject()));
    trigger->gameObject()->tag = "Bot";
    // The bot now has the right tag and no latch, so the missing bands are all that keeps it from
    // being handed a transport.
    gate->moneyCount.clear();
    gate->OnTriggerEnter(*trigger);
    EXPECT_TRUE(bot->handed.empty());
}

}  // namespace
}  // namespace runner_test
