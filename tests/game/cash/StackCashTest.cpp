/*
 * Covers the racer's pile of bills: how gates and loose bills fill it, how spending and the finish
 * end it, and how it is laid out. CashFixture supplies the racer, the pile, its anchor and a count
 * of deleted bills, and tests change the pile through gates and touches as a race would. The
 * money, the stack count and the list of bills must agree after a gate, so tests compare them
 * together. Timed tests count frames at 60 a second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/cash/CashFixture.h"

using namespace cash_test;

namespace {

// `pile` is the number of bills before the gate and `after` the number expected behind it.
struct GateCase {
    GateEffect effect;
    int value;
    int pile;
    int after;
};

std::string Name(GateEffect e) {
    return e == GateEffect::Plus ? "Plus" : e == GateEffect::Minus ? "Minus" : "Multiply";
}

}  // namespace

// The sign of a value is ignored for Plus and Minus: Plus -5 on 5 gives 10, Minus -5 on 5 gives 0.
// Minus stops at zero, and a factor of 1 or less changes nothing.
TEST_F(CashFixture, GatesAddRemoveAndMultiplyAsTheirCaptionsSay) {
    const GateCase cases[] = {
        {GateEffect::Plus, 5, 0, 5},      {GateEffect::Plus, 5, 3, 8},     {GateEffect::Plus, -5, 5, 10},
        {GateEffect::Plus, 0, 3, 3},      {GateEffect::Minus, 5, 0, 0},    {GateEffect::Minus, 5, 3, 0},
        {GateEffect::Minus, -5, 5, 0},    {GateEffect::Minus, 2, 5, 3},    {GateEffect::Minus, 0, 5, 5},
        {GateEffect::Multiply, 2, 0, 0},  {GateEffect::Multiply, 2, 3, 6}, {GateEffect::Multiply, 2, 5, 10},
        {GateEffect::Multiply, 3, 5, 15}, {GateEffect::Multiply, 1, 5, 5}, {GateEffect::Multiply, 0, 5, 5},
        {GateEffect::Multiply, -5, 3, 3},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(Name(c.effect) + " " + std::to_string(c.value) + " on " + std::to_string(c.pile));
        stack->RemoveAllMoney();
        // Reset after the pile is emptied, because the bills of the previous case are deleted
        // there and would be counted too.
        deleted = 0;
        Give(c.pile);
        Pass(Gate(c.effect, c.value));
        EXPECT_EQ(stack->AmountMoney(), c.after);
        EXPECT_EQ(stack->stackCount(), c.after);
        EXPECT_EQ(stack->stack().size(), static_cast<size_t>(c.after));
        // Only a shrinking pile deletes bills: Minus 2 on 5 deletes two, while a growing pile must
        // delete none.
        EXPECT_EQ(deleted, std::max(0, c.pile - c.after));
        std::vector<float> heights = Heights();
        for (size_t k = 0; k < heights.size(); ++k)
            EXPECT_NEAR(heights[k], 0.1f * static_cast<float>(k), 1e-4f);
    }
}

// 3 doubles to 6 and then to 12; a gate that worked once would leave 6.
TEST_F(CashFixture, AGateAppliesAgainAtEveryPassage) {
    GameObject* gate = Gate(GateEffect::Multiply, 2);
    Give(3);
    Pass(gate);
    Pass(gate);
    EXPECT_EQ(stack->AmountMoney(), 12);
}

TEST_F(CashFixture, CaptionsCarryTheSignOfTheEffect) {
    const std::pair<GameObject*, std::string> gates[] = {
        {Gate(GateEffect::Plus, 5), "+5"},     {Gate(GateEffect::Plus, -5), "+5"},
        {Gate(GateEffect::Minus, 5), "-5"},    {Gate(GateEffect::Minus, -5), "-5"},
        {Gate(GateEffect::Multiply, 2), "x2"}, {Gate(GateEffect::Plus, 0), "+0"},
    };
    for (auto& [gate, caption] : gates) {
        auto* label = GameObject::Create("Caption")->AddComponent<engine::TextLabel>();
        gate->GetComponent<CashGate>()->gateText = Ref<engine::TextLabel>(label);
    }
    // The labels are attached before this step, because the gates write their captions while it
    // runs.
    world.Step();
    for (auto& [gate, caption] : gates) EXPECT_EQ(gate->GetComponent<CashGate>()->gateText->text(), caption);
}

// The same bill is touched twice, first from a car and then on foot, which also shows that the
// refused touch left it ready to be taken.
TEST_F(CashFixture, ABillOnTheTrackJoinsThePileUnlessTheRacerDrivesACar) {
    GameObject* passedInCar = Bill();
    driver->car = true;
    Touch(*passedInCar->GetComponent<engine::Collider>());
    EXPECT_EQ(passedInCar->tag, "Cash");
    EXPECT_EQ(stack->AmountMoney(), 0);

    driver->car = false;
    Touch(*passedInCar->GetComponent<engine::Collider>());
    EXPECT_EQ(passedInCar->tag, "PlayerCash");
    EXPECT_EQ(passedInCar->transform()->parent(), anchor);
    EXPECT_FALSE(passedInCar->GetComponent<engine::Collider>()->enabled()) << "a piled bill is no trigger";
    EXPECT_EQ(stack->AmountMoney(), 1);
    EXPECT_TRUE(TrailShown());
}

// The racer moves 0.2 units a frame, so its 0.8 deep body overlaps a bill for several frames, and
// a repeated contact must not count it again. 180 frames cover 36 units, well past the last bill
// at 15.8.
TEST_F(CashFixture, ARacerRunningDownARowOfBillsPicksEachUpOnce) {
    auto* body = racer->AddComponent<engine::BoxCollider>();
    body->SetSize({0.8f, 1.8f, 0.8f});
    body->SetIsTrigger(true);
    for (int i = 0; i < 10; ++i) Bill({0.0f, 0.0f, 5.0f + 1.2f * static_cast<float>(i)});
    for (int frame = 0; frame < 180; ++frame) {
        racer->transform()->Translate({0.0f, 0.0f, 12.0f / 60.0f}, true);
        world.Step();
    }
    EXPECT_EQ(stack->AmountMoney(), 10);
    EXPECT_EQ(stack->stack().size(), 10u);
}

// A period of 0.5 s is 30 frames, so the bills go at frames 30, 60 and 90, the first after a full
// period. The 90 frames that follow would reveal a second report of the end.
TEST_F(CashFixture, SpendingTakesABillEachPeriodAndReportsTheEndOnce) {
    Give(3);
    int ended = 0;
    stack->CheckOnEnoughMoney(0.5f, Action<>::Tied(stack, [&] { ++ended; }));
    std::vector<std::pair<int, std::int64_t>> changes;  // frame, money after
    std::int64_t last = stack->AmountMoney();
    for (int frame = 1; frame <= 180; ++frame) {
        world.Step();
        // Assigns `last` while recording, so an entry is made only in frames where the amount
        // changes.
        if (stack->AmountMoney() != last) changes.emplace_back(frame, last = stack->AmountMoney());
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, std::int64_t>>{{30, 2}, {60, 1}, {90, 0}}));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(deleted, 3);
    EXPECT_FALSE(stack->isSpending());
    EXPECT_FALSE(TrailShown());
}

TEST_F(CashFixture, SpendingAnEmptyPileEndsAtOnceWithoutGoingBelowZero) {
    int ended = 0;
    stack->CheckOnEnoughMoney(0.25f, Action<>::Tied(stack, [&] { ++ended; }));
    world.StepSeconds(1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stack->AmountMoney(), 0);
    EXPECT_EQ(stack->stackCount(), 0);
    // Taking a bill directly from an empty pile must be refused as well.
    stack->MinusCash();
    EXPECT_EQ(stack->AmountMoney(), 0);
    Give(1);
    // Had a count gone below zero, the next bill would be laid under the anchor.
    EXPECT_NEAR(Heights().at(0), 0.0f, 1e-4f) << "the next bill sits on its anchor";
}

// The move keeps the bills and their order but changes their parent, and it ends the spending that
// was running.
TEST_F(CashFixture, MovingThePileReLaysItOnTheNewAnchorAndStopsSpending) {
    Give(4);
    stack->CheckOnEnoughMoney(0.5f);
    auto* boat = GameObject::Create("BoatPoint");
    boat->transform()->SetPosition({3.0f, 0.5f, 2.0f});
    anchor = boat->transform();
    stack->FillListPointsSpawn({Ref<Transform>(boat->transform())});
    EXPECT_THAT(Heights(), ::testing::Pointwise(::testing::FloatNear(1e-4f), {0.0f, 0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(stack->AmountMoney(), 4);
    EXPECT_FALSE(stack->isSpending());
    for (auto& bill : stack->stack()) EXPECT_EQ(bill->transform()->parent(), boat->transform());

    // An empty list is refused with an error, and the pile stays on the point it has.
    stack->FillListPointsSpawn({});
    EXPECT_TRUE(world.Logged("error: Racer: no cash points to move the pile onto"));
    EXPECT_EQ(stack->pointsSpawn.size(), 1u);
    EXPECT_EQ(stack->AmountMoney(), 4);
}

// 6 times 3 would be 18, so the gate fills the pile only up to 10. The loose bill and the second
// gate then meet a full pile, and still one message is expected for all three.
TEST_F(CashFixture, ThePileStopsAtItsCapAndSaysSoOnce) {
    stack->pileCap = 10;
    Give(6);
    Pass(Gate(GateEffect::Multiply, 3));
    EXPECT_EQ(stack->AmountMoney(), 10);
    GameObject* left = Bill();
    Touch(*left->GetComponent<engine::Collider>());
    EXPECT_EQ(left->tag, "Cash") << "a bill that does not fit stays on the track";
    Pass(Gate(GateEffect::Plus, 5));
    EXPECT_EQ(stack->AmountMoney(), 10);
    int said = 0;
    for (auto& line : world.logs()) said += line.find("the pile is full at 10 bills") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// The expected length and rate are those for ten bills; the trail disappears with the last one.
TEST_F(CashFixture, TheTrailGrowsWithThePile) {
    auto* particles = stack->fallingVFX->GetComponentInChildren<engine::ParticleSystem>(true);
    Give(10);
    EXPECT_NEAR(particles->shapeLength, 1.1737f, 1e-4f);
    EXPECT_NEAR(particles->rateOverDistance, 0.4f, 1e-4f);
    Pass(Gate(GateEffect::Minus, 10));
    EXPECT_FALSE(TrailShown());
}

// 2 s are four periods, enough to spend both bills if the spending went on.
TEST_F(CashFixture, TheFinishStopsThePile) {
    Give(2);
    stack->CheckOnEnoughMoney(0.5f);
    stack->DisableStackCash();
    world.StepSeconds(2.0);
    EXPECT_EQ(stack->AmountMoney(), 2);
    EXPECT_FALSE(stack->enabled());
    EXPECT_FALSE(TrailShown());
}

// The bill has two phases, first the glide and then the turn from 90 degrees to its parent's
// rotation, so the angle is checked only 2 s after arrival.
TEST_F(CashFixture, ABillGlidesToAMovingTargetThenTurnsToItsParent) {
    GameObject* bill = Bill({0.0f, 0.0f, 0.0f});
    bill->transform()->SetParent(anchor);
    bill->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto* move = bill->GetComponent<ObjectMovement>();
    move->speed = 6.0f;
    bool arrived = false;
    move->MoveToTarget(anchor, {0.0f, 0.5f, 0.0f}, [&] { arrived = true; });
    // Allows at most 120 frames, so a bill that never arrives fails the test instead of hanging
    // it.
    ASSERT_TRUE(world.StepUntil([&] { return arrived; }, 120));
    EXPECT_LT(Vec3::Distance(bill->transform()->position(), anchor->position() + Vec3::up * 0.5f), 0.1f);
    world.StepSeconds(2.0);
    EXPECT_LT(Quat::Angle(bill->transform()->rotation(), anchor->rotation()), 0.5f);

    move->RemoveThis();
    // This bill was moved without being added to the pile, so removing it must not take money.
    EXPECT_EQ(stack->AmountMoney(), 0);
}

// A tall pile grows slower past its first bills, so 150 bills stay clear of the top of the screen.
TEST_F(CashFixture, ATallPileIsDrawnCompressedPastItsFullHeightBills) {
    const float step = stack->offset;
    const std::int64_t full = StackCash::kFullHeightBills;
    EXPECT_FLOAT_EQ(stack->BillHeight(0), 0.0f);
    EXPECT_FLOAT_EQ(stack->BillHeight(full), step * static_cast<float>(full));
    // Four bills past the limit add four compressed steps instead of four full ones.
    EXPECT_FLOAT_EQ(stack->BillHeight(full + 4),
                    step * (static_cast<float>(full) + 4 * StackCash::kCompressed));
    Give(150);
    const std::vector<float> heights = Heights();
    ASSERT_EQ(heights.size(), 150u);
    // Heights count from zero, so the 150th bill is at index 149.
    EXPECT_NEAR(heights.back(), stack->BillHeight(149), 1e-4f);
    EXPECT_LT(heights.back(), step * 90.0f) << "150 bills stand no taller than 90 would uncompressed";
    // The compressed step must stay above zero, or bills would lie inside one another.
    for (size_t i = 1; i < heights.size(); ++i) EXPECT_GT(heights[i], heights[i - 1]) << "bill " << i;
}
