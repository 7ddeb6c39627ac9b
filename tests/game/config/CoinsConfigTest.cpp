/*
 * Checks the coin arithmetic of CoinsConfig and how Apply treats bad settings. The first test
 * works on the built-in defaults with one changed growth factor; the second feeds JSON and expects
 * each refused value to leave its default in place.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/config/CoinsConfig.h"
#include "tests/support/TestWorld.h"

using namespace game;

TEST(CoinsConfig, PlaceBonusPricesAndRewards) {
    CoinsConfig c;
    c.PriceGrowth = 1.5f;
    struct Case {
        int place, bonus;
    };
    // Places past the end of the list get the last bonus, and places below 1 get the first.
    for (Case k :
         {Case{1, 50}, Case{2, 30}, Case{3, 20}, Case{4, 10}, Case{7, 10}, Case{0, 50}, Case{-4, 50}})
        EXPECT_EQ(c.PlaceBonusFor(k.place), k.bonus) << k.place;
    EXPECT_EQ(c.PriceAt(true, 0), 10);
    EXPECT_EQ(c.PriceAt(true, 1), 15);
    // The price is 10 x 1.5^3 = 33.75, rounded to the nearest whole number.
    EXPECT_EQ(c.PriceAt(false, 3), 34);  // 33.75
    EXPECT_EQ(c.PriceAt(true, 200), std::numeric_limits<int>::max()) << "a price never wraps";
    EXPECT_EQ(c.StartBills(3), 15);
    // The place bonus is added to the pile: 40 + 50 for first place.
    EXPECT_EQ(c.Reward(40, 1, 0), 90);
    EXPECT_EQ(c.Reward(40, 2, 3), 91);  // 70 x 1.3
    EXPECT_EQ(c.Reward(-5, 4, 0), 10) << "a damaged pile counts as none";
    // Adding 50 to this pile would overflow 64 bits, so the sum needs care before the result is
    // limited to int.
    EXPECT_EQ(c.Reward(std::numeric_limits<std::int64_t>::max(), 1, 9), std::numeric_limits<int>::max());
    c.PlaceBonus.clear();
    // With no bonuses listed, the place adds nothing.
    EXPECT_EQ(c.Reward(12, 1, 0), 12);
}

TEST(CoinsConfig, BadValuesKeepTheDefaultsAndNameTheFile) {
    testing_support::TestWorld world;
    CoinsConfig c;
    c.Apply(nlohmann::json::parse(R"({"PlaceBonus": [50, -1], "PriceGrowth": -2, "StartBillsPerLevel": 3,
                                      "Improvement1Price": "ten", "Tip": 1})"),
            "coins.json");
    // One bad element refuses the whole list; the valid 50 is not taken alone.
    EXPECT_EQ(c.PlaceBonus, (std::vector<int>{50, 30, 20, 10}));
    EXPECT_FLOAT_EQ(c.PriceGrowth, 1.0f);
    EXPECT_EQ(c.StartBillsPerLevel, 3);
    EXPECT_EQ(c.Improvement1Price, 10);
    EXPECT_TRUE(world.Logged("coins.json: PlaceBonus: must be a list of whole numbers"));
    EXPECT_TRUE(world.Logged("coins.json: PriceGrowth: must be 0 or more"));
    EXPECT_TRUE(world.Logged("Improvement1Price"));
    EXPECT_TRUE(world.Logged("Tip"));
    c.Apply(nlohmann::json::parse(R"({"PlaceBonus": [7]})"), "coins.json");
    // The new list has a single entry, so place 3 falls back to 7.
    EXPECT_EQ(c.PlaceBonusFor(3), 7);
}
