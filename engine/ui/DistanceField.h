#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Signed distance fields from coverage: what the UI's glyphs are drawn from.
namespace DistanceField {

// `coverage` is `scale` x `scale` samples (0 to 255, rows from the top) for every texel of a
// `width` x `height` field; a sample of 128 or more is inside. Each texel gets the distance from
// its centre to the nearest edge in texels, to within a sample: 128 on the edge, more inside,
// reaching 0 and 255 at `spread` texels out and in. Linear in the samples (an exact distance
// transform), where FreeType's own renderer visits every pixel near every edge.
std::vector<std::uint8_t> FromCoverage(const std::vector<std::uint8_t>& coverage, int width, int height,
                                       int scale, int spread);

}  // namespace DistanceField

}  // namespace engine
