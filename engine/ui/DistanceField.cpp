#include "engine/ui/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace engine::DistanceField {
namespace {

constexpr float kFar = 1e20f;

// The squared distance transform of one row or column in place (Felzenszwalb and Huttenlocher):
// the lower envelope of the parabolas rooted at each sample.
void Transform1D(float* f, int n, int stride, std::vector<float>& d, std::vector<int>& v,
                 std::vector<float>& z) {
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    auto at = [&](int i) { return f[static_cast<std::ptrdiff_t>(i) * stride]; };
    for (int q = 1; q < n; ++q) {
        // z[0] is minus infinity, so k never goes below 0.
        auto meet = [&](int p) {
            return ((at(q) + static_cast<float>(q * q)) - (at(p) + static_cast<float>(p * p))) /
                   (2.0f * static_cast<float>(q - p));
        };
        float s = meet(v[static_cast<size_t>(k)]);
        while (s <= z[static_cast<size_t>(k)]) s = meet(v[static_cast<size_t>(--k)]);
        ++k;
        v[static_cast<size_t>(k)] = q;
        z[static_cast<size_t>(k)] = s;
        z[static_cast<size_t>(k) + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<size_t>(k) + 1] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<size_t>(k)];
        d[static_cast<size_t>(q)] = static_cast<float>((q - p) * (q - p)) + at(p);
    }
    for (int q = 0; q < n; ++q) f[static_cast<std::ptrdiff_t>(q) * stride] = d[static_cast<size_t>(q)];
}

// Squared distances to the nearest sample that is 0 in `grid` (others start far), columns then rows.
void Transform2D(std::vector<float>& grid, int w, int h) {
    const size_t n = static_cast<size_t>(std::max(w, h));
    std::vector<float> d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) Transform1D(grid.data() + x, h, w, d, v, z);
    for (int y = 0; y < h; ++y) Transform1D(grid.data() + static_cast<size_t>(y) * w, w, 1, d, v, z);
}

}  // namespace

std::vector<std::uint8_t> FromCoverage(const std::vector<std::uint8_t>& coverage, int width, int height,
                                       int scale, int spread) {
    const int w = width * scale, h = height * scale;
    std::vector<std::uint8_t> field(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    if (width <= 0 || height <= 0 || scale <= 0 || coverage.size() < static_cast<size_t>(w) * h) return field;
    std::vector<float> toInside(coverage.size()), toOutside(coverage.size());
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const bool inside = coverage[i] >= 128;
        toInside[i] = inside ? 0.0f : kFar;
        toOutside[i] = inside ? kFar : 0.0f;
    }
    Transform2D(toInside, w, h);
    Transform2D(toOutside, w, h);
    const float perTexel = 128.0f / static_cast<float>(std::max(spread, 1));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The sample at the texel's centre (exact for an odd scale).
            const size_t at = static_cast<size_t>(y * scale + scale / 2) * w + x * scale + scale / 2;
            // The edge lies half a sample short of the nearest sample across it.
            const float samples =
                toInside[at] == 0.0f ? std::sqrt(toOutside[at]) - 0.5f : 0.5f - std::sqrt(toInside[at]);
            const float inside = samples / static_cast<float>(scale);
            const float value = 128.0f + inside * perTexel;
            field[static_cast<size_t>(y) * width + x] =
                static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        }
    return field;
}

}  // namespace engine::DistanceField
