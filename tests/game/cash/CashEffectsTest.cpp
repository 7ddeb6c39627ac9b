/*
 * Knocks a racer's pile loose and follows the bills to another racer's pile, and checks the price
 * text that appears on spending. A hit empties the victim's pile at once, while the flying bills
 * show up after the next step and are credited one by one as they arrive. The tests therefore
 * check the victim straight after the hit and then step the world until the receiver has been
 * paid.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/cash/ScatteredAndTakeMoney.h"
#include "game/cash/ShowMoney.h"
#include "game/cash/SpawnMoneyFX.h"
#include "game/cash/TimerForEffectTakeMoney.h"
#include "tests/game/cash/CashFixture.h"

using namespace cash_test;

namespace {

// The fixture's racer is the one knocked over; the player runs ahead of it with a pile of its own.
struct KnockOff : CashFixture {
    GameObject* player = nullptr;
    StackCash* playerStack = nullptr;

    void SetUp() override {
        // The base set-up comes first because it creates the racer and the stack that the effect
        // is attached to below.
        CashFixture::SetUp();
        player = GameObject::Create("Player");
        player->AddComponent<FakeDriver>();
        playerStack = player->AddComponent<StackCash>();
        auto* top = GameObject::Create("Anchor", player->transform());
        top->transform()->SetLocalPosition({0.0f, 1.0f, -0.3f});
        playerStack->pointsSpawn = {Ref<Transform>(top->transform())};
        player->transform()->SetPosition({2.0f, 0.0f, 6.0f});
        auto* fx = racer->AddComponent<SpawnMoneyFX>();
        fx->Money = CashArt::FlyingBillPrefab();
        stack->hitMoneyVFX = Ref(fx);
        world.Step();
    }
    // A flying bill is counted for as long as its component exists, so zero means that all have
    // landed and been removed, or that none was launched.
    int Flying() { return static_cast<int>(world.world().FindObjectsOfType<ScatteredAndTakeMoney>().size()); }
};

}  // namespace

TEST_F(KnockOff, EveryBillOfThePileFliesToThePlayerAndArrivesOneByOne) {
    Give(5);
    world.Step(60);  // the bills settle on the pile
    stack->TakeHit(playerStack, true);
    EXPECT_EQ(stack->AmountMoney(), 0);
    EXPECT_EQ(stack->stackCount(), 0);
    EXPECT_FALSE(TrailShown());
    world.Step();
    EXPECT_EQ(Flying(), 5);
    std::vector<std::int64_t> seen;
    // The loop ends with the fifth bill, or after 600 frames, which are 10 s, if some never
    // arrive.
    for (int frame = 0; frame < 600 && playerStack->AmountMoney() < 5; ++frame) {
        // The player runs on meanwhile: the bills chase it.
        player->transform()->SetPosition(player->transform()->position() + Vector3(0.0f, 0.0f, 0.15f));
        world.Step();
        // Only changes of the amount are kept. Five bills landing together would give 0 and 5, two
        // entries, so more than two proves at least two separate arrivals.
        if (seen.empty() || seen.back() != playerStack->AmountMoney())
            seen.push_back(playerStack->AmountMoney());
        for (auto* f : world.world().FindObjectsOfType<ScatteredAndTakeMoney>()) {
            Vector3 p = f->transform()->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
    }
    EXPECT_EQ(playerStack->AmountMoney(), 5);
    EXPECT_GT(seen.size(), 2u) << "the bills arrive over several frames, not at once";
    world.Step();
    EXPECT_EQ(Flying(), 0);
    for (auto& bill : playerStack->stack())
        EXPECT_TRUE(bill->gameObject()->GetComponentInChildren<engine::MeshRenderer>()->enabled())
            << "shown again";
    EXPECT_FALSE(world.world().FindObjectsOfType<TimerForEffectTakeMoney>().empty()) << "each arrival pops";
    world.StepSeconds(1.0);
    EXPECT_TRUE(world.world().FindObjectsOfType<TimerForEffectTakeMoney>().empty())
        << "the bursts remove themselves";
}

TEST_F(KnockOff, FromACarThePileIsDestroyedAndAnEmptyPileGivesNothing) {
    Give(4);
    world.Step(60);
    // The references are copied before the hit, since the stack's own list is emptied by it. A
    // reference to a destroyed object tests as false.
    std::vector<Ref<ObjectMovement>> bills = stack->stack();
    stack->TakeHit(playerStack, false);
    world.Step();
    EXPECT_EQ(stack->AmountMoney(), 0);
    EXPECT_EQ(Flying(), 0);
    for (auto& bill : bills) EXPECT_FALSE(bill) << "destroyed";

    // The pile is empty by now, so even a hit that would hand bills over has none to send.
    stack->TakeHit(playerStack, true);
    world.StepSeconds(3.0);
    EXPECT_EQ(playerStack->AmountMoney(), 0);
}

TEST_F(KnockOff, ACountOfZeroLaunchesNothingButHidesTheBill) {
    GameObject* bill = Bill();
    // The count governs only the flying copies; the piled bill given as the source is hidden
    // whatever the count is.
    racer->GetComponent<SpawnMoneyFX>()->SpawnMoney(player->transform(), racer->transform(), 0,
                                                    bill->transform(), playerStack);
    world.Step();
    EXPECT_EQ(Flying(), 0);
    EXPECT_FALSE(bill->GetComponentInChildren<engine::MeshRenderer>(true)->enabled());
}

TEST_F(CashFixture, APriceTextReadsASpaceAndThePriceAndIsGoneASecondLater) {
    auto* show = racer->AddComponent<ShowMoney>();
    show->DeleteMoney(5);
    world.Step();
    auto labels = [&] {
        std::vector<std::string> texts;
        for (auto* l : world.world().FindObjectsOfType<TextLabel>()) texts.push_back(l->text());
        return texts;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{" 5", " 5"})) << "the text over its shadow";
    // The height is copied as a number because the text object moves and later disappears.
    const float startY = racer->transform()->Find("PriceText")->position().y;
    world.StepSeconds(0.5);
    ASSERT_NE(racer->transform()->Find("PriceText"), nullptr);
    EXPECT_GE(racer->transform()->Find("PriceText")->position().y, startY) << "it rises";
    // At 1.1 s in all, the text has passed its one second of life.
    world.StepSeconds(0.6);
    EXPECT_EQ(racer->transform()->Find("PriceText"), nullptr);
    EXPECT_TRUE(labels().empty());
}
