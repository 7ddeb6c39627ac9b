/*
 * Checks that ArtInstaller::Apply gives unusable font entries the default font without moving the
 * others, and logs a reason that tells a failed load from a refused place.
 */
#include <gtest/gtest.h>

#include "game/flow/ArtInstaller.h"
#include "tests/support/TestWorld.h"

using namespace game;

TEST(ArtInstaller, AFontThatCannotBeHadKeepsItsSlotWithTheDefaultFont) {
    testing_support::TestWorld world;
    ArtInstaller art;
    // The first font must be installed on the machine running the test.
    art.Apply(nlohmann::json::parse(R"({"LanguageFonts": [
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/none/Missing.ttc",
        "/etc/passwd",
        "../../outside.ttf",
        "/usr/share/fonts/../../../etc/hostname"]})"),
              "art.json");
    ASSERT_EQ(art.LanguageFonts.size(), 5u);
    EXPECT_EQ(art.LanguageFonts[0]->name, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // The index is printed on failure to show which entry went wrong.
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(art.LanguageFonts[i], Font::Default()) << i;
    EXPECT_TRUE(
        world.Logged("art.json: the font \"/usr/share/fonts/truetype/none/Missing.ttc\" cannot be loaded"));
    // The last path climbs out of the fonts folder and ends at /etc/hostname, so it has to be
    // resolved before it is judged.
    for (const char* refused : {"/etc/passwd", "../../outside.ttf", "/usr/share/fonts/../../../etc/hostname"})
        EXPECT_TRUE(
            world.Logged(std::string("art.json: the font \"") + refused + "\" is neither under content/"))
            << refused;
}
