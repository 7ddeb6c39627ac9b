/*
 * Turns rectangles and atlas regions into quads appended to a mesh. The rectangle helpers compute
 * corners and texture coordinates in the same order and pass them to AddQuad, which keeps four
 * vertices for each page entry.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

std::uint32_t UiMesh::Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void UiMesh::AddQuad(const Vector2 (&p)[4], const Vector2 (&uv)[4], Color color, int page,
                     bool distanceField) {
    const std::uint32_t packed = Pack(color);
    const float field = distanceField ? 1.0f : 0.0f;
    const size_t base = vertices.size();
    vertices.resize(base + 4);
    UiVertex* v = vertices.data() + base;
    for (int i = 0; i < 4; ++i) v[i] = UiVertex{p[i], uv[i], packed, field};
    pages.push_back(page);
}

void UiMesh::AddRect(const Rect& r, const AtlasRegion& region, Color color, bool distanceField) {
    const Vector2 p[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // Rectangles have y upwards while atlas rows run down, so the bottom corners take uvMax.y.
    const Vector2 uv[4] = {{region.uvMin.x, region.uvMax.y},
                           {region.uvMin.x, region.uvMin.y},
                           {region.uvMax.x, region.uvMin.y},
                           {region.uvMax.x, region.uvMax.y}};
    AddQuad(p, uv, color, region.page, distanceField);
}

// Cuts position and texture by the same fractions, so the image is cropped, not squeezed: from (0,
// 0) to (0.5, 1) on a rectangle 100 wide draws 50 units with the left half of the region.
void UiMesh::AddRectPart(const Rect& r, const AtlasRegion& region, Vector2 from, Vector2 to, Color color) {
    auto uvAt = [&](Vector2 f) {
        return Vector2(region.uvMin.x + (region.uvMax.x - region.uvMin.x) * f.x,
                       region.uvMax.y + (region.uvMin.y - region.uvMax.y) * f.y);
    };
    const Vector2 p[4] = {{r.x + r.width * from.x, r.y + r.height * from.y},
                          {r.x + r.width * from.x, r.y + r.height * to.y},
                          {r.x + r.width * to.x, r.y + r.height * to.y},
                          {r.x + r.width * to.x, r.y + r.height * from.y}};
    const Vector2 uv[4] = {uvAt({from.x, from.y}), uvAt({from.x, to.y}), uvAt({to.x, to.y}),
                           uvAt({to.x, from.y})};
    AddQuad(p, uv, color, region.page);
}

}  // namespace engine
