#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/ui/UiAtlas.h"

using namespace engine;

namespace {

bool Overlap(const AtlasRegion& a, const AtlasRegion& b) {
    // Both regions grow by the padding on every side, so neighbours need a gap of at least twice
    // the padding. The comparisons are strict: paddings that just touch don't overlap.
    const int p = UiAtlas::kPadding;
    return a.page == b.page && a.x - p < b.x + b.width + p && b.x - p < a.x + a.width + p &&
           a.y - p < b.y + b.height + p && b.y - p < a.y + a.height + p;
}

}  // namespace

// Glyph-sized and sprite-sized pictures mixed: none overlaps another or its padding, the page keeps
// pixel rows only down to its lowest region, and texture coordinates are measured against the whole
// page whatever rows it keeps.
TEST(UiAtlas, RegionsPackWithoutOverlapAndThePageKeepsOnlyTheRowsInUse) {
    UiAtlas atlas;
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 300; ++i) {
        // Twelve of the 300 pictures are 256x256; the others are 20 to 50 wide and 20 to 48 high.
        const bool big = i % 25 == 0;
        const int w = big ? 256 : 20 + i * 37 % 31, h = big ? 256 : 20 + i * 17 % 29;
        regions.push_back(atlas.Add(RgbaImage(w, h, Color::white)));
        ASSERT_TRUE(regions.back().valid());
    }
    ASSERT_EQ(atlas.pageCount(), 1);
    const UiAtlas::Page& page = atlas.page(0);
    int lowest = 0;
    for (size_t i = 0; i < regions.size(); ++i) {
        const AtlasRegion& r = regions[i];
        EXPECT_GE(r.x, UiAtlas::kPadding);
        EXPECT_LE(r.x + r.width + UiAtlas::kPadding, page.width);
        // Dividing by the full page size keeps coordinates already handed out right when the image
        // gains rows later.
        EXPECT_NEAR(r.uvMax.y, static_cast<float>(r.y + r.height) / UiAtlas::kPageSize, 1e-6f);
        lowest = std::max(lowest, r.y + r.height + UiAtlas::kPadding);
        // Compares each region with all the earlier ones, which covers every pair once.
        for (size_t j = 0; j < i; ++j) ASSERT_FALSE(Overlap(r, regions[j])) << i << " and " << j;
    }
    EXPECT_GE(page.image.height, lowest);
    // The image grows in steps of kRowStep rows, so it may reach past the lowest region by less
    // than one step.
    EXPECT_LT(page.image.height, lowest + UiAtlas::kRowStep);
    EXPECT_LT(lowest, UiAtlas::kPageSize / 2) << "about 300 000 texels fit in a quarter of the page";
    // Four bytes per texel; the last of them, at index 3, is the alpha, which is 255 for opaque
    // white.
    EXPECT_EQ(page.image.pixels.size(), static_cast<size_t>(page.width) * page.image.height * 4);
    EXPECT_EQ(page.image.at(regions[5].x, regions[5].y)[3], 255);
}

TEST(UiAtlas, WithoutPixelsRegionsArePlacedAsWithThem) {
    UiAtlas drawn, undrawn;
    undrawn.SetKeepPixels(false);
    for (int i = 0; i < 80; ++i) {
        const int w = 10 + i % 13 * 7, h = 12 + i % 5 * 9;
        const AtlasRegion a = drawn.Add(RgbaImage(w, h, Color::red));
        // No pixel data is passed: width and height alone must decide the place.
        const AtlasRegion b = undrawn.AddAlpha(w, h, nullptr);
        EXPECT_EQ(std::tie(a.page, a.x, a.y, a.width, a.height),
                  std::tie(b.page, b.x, b.y, b.width, b.height));
        EXPECT_EQ(a.uvMin, b.uvMin);
    }
    EXPECT_TRUE(undrawn.page(0).image.pixels.empty());
}

TEST(UiAtlas, PixelsStopWhenTheSettingChangesUnderAPage) {
    // A page made while pixels were kept, then images added without: placed, not copied past the
    // rows the page has (the rows no longer grow); kept again, the rows grow to what is added.
    UiAtlas atlas;
    atlas.Add(RgbaImage(16, 16, Color::red));
    const int rows = atlas.page(0).image.height;
    atlas.SetKeepPixels(false);
    AtlasRegion low;
    for (int i = 0; i < 40; ++i) low = atlas.Add(RgbaImage(400, 60, Color::green));
    EXPECT_GT(low.y, rows) << "placed below the rows the page keeps";
    EXPECT_EQ(atlas.page(0).image.height, rows);
    atlas.SetKeepPixels(true);
    const AtlasRegion again = atlas.Add(RgbaImage(8, 8, Color::blue));
    EXPECT_GE(atlas.page(again.page).image.height, again.y + again.height);
    EXPECT_EQ(atlas.page(again.page).image.at(again.x, again.y)[2], 255);
}
