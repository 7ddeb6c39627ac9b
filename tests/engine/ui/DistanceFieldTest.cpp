#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/DistanceField.h"

using engine::DistanceField::FromCoverage;

namespace {

constexpr int kScale = 3, kSpread = 6;

// Coverage samples, kScale per texel, that are inside where `inside(x, y)` holds (in texels).
template <class F>
std::vector<std::uint8_t> Covered(int w, int h, F inside) {
    std::vector<std::uint8_t> c(static_cast<size_t>(w * kScale) * h * kScale);
    for (int y = 0; y < h * kScale; ++y)
        for (int x = 0; x < w * kScale; ++x)
            c[static_cast<size_t>(y) * w * kScale + x] =
                inside((x + 0.5f) / kScale, (y + 0.5f) / kScale) ? 255 : 0;
    return c;
}

// 128 on the edge, 128 / spread per texel of distance, more inside.
float Expected(float insideBy) {
    return std::clamp(128.0f + insideBy * 128.0f / kSpread, 0.0f, 255.0f);
}

}  // namespace

// Texel values follow the distance to the edge, within the sampling's half a sample, for a
// straight edge and a round one, and saturate beyond the spread.
TEST(DistanceField, TexelsHoldTheirCentresDistanceToTheEdge) {
    const int w = 24, h = 24;
    struct Case {
        const char* name;
        std::function<bool(float, float)> inside;
        std::function<float(float, float)> insideBy;  // signed distance of a point, positive inside
    };
    const Case cases[] = {
        {"half plane", [](float x, float) { return x < 10.0f; }, [](float x, float) { return 10.0f - x; }},
        {"disc", [](float x, float y) { return std::hypot(x - 12.0f, y - 12.0f) < 7.0f; },
         [](float x, float y) { return 7.0f - std::hypot(x - 12.0f, y - 12.0f); }},
    };
    const float tolerance = 128.0f / kSpread * (0.5f / kScale) + 1.0f;
    for (const Case& c : cases) {
        auto field = FromCoverage(Covered(w, h, c.inside), w, h, kScale, kSpread);
        ASSERT_EQ(field.size(), static_cast<size_t>(w * h)) << c.name;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_NEAR(field[static_cast<size_t>(y) * w + x], Expected(c.insideBy(x + 0.5f, y + 0.5f)),
                            tolerance)
                    << c.name << " at " << x << "," << y;
    }
}

TEST(DistanceField, NothingCoveredIsFarOutsideAndTooFewSamplesGiveAnEmptyField) {
    auto field = FromCoverage(std::vector<std::uint8_t>(8 * 3 * 5 * 3), 8, 5, kScale, kSpread);
    EXPECT_EQ(field, std::vector<std::uint8_t>(40, 0));
    EXPECT_EQ(FromCoverage(std::vector<std::uint8_t>(10), 8, 5, kScale, kSpread),
              std::vector<std::uint8_t>(40, 0));
    EXPECT_TRUE(FromCoverage({}, 0, 5, kScale, kSpread).empty());
}
