/*
 * Checks that OverridesInstaller::Apply judges each progress value on its own: a refused one stays
 * at -1, meaning none, while a valid neighbour in the same JSON is still taken.
 */
#include "game/config/OverridesInstaller.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

using namespace game;

TEST(OverridesInstaller, ProgressOutsideItsRangeIsRefusedWithTheFileNamed) {
    testing_support::TestWorld world;
    OverridesInstaller o;
    o.Apply(
        nlohmann::json::parse(R"({"Coins": -7, "Improvement0Level": 2147483647, "Improvement1Level": 4})"),
        "overrides.json");
    EXPECT_EQ(o.Coins, -1) << "none";
    // 2147483647 fits an int and would pass as Coins, but levels stop at 9999.
    EXPECT_EQ(o.Improvement0Level, -1);
    EXPECT_EQ(o.Improvement1Level, 4);
    EXPECT_TRUE(world.Logged("overrides.json: \"Coins\" should be a whole number from -1 to 2147483647"));
    EXPECT_TRUE(
        world.Logged("overrides.json: \"Improvement0Level\" should be a whole number from -1 to 9999"));
}
