#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

struct UiVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    std::uint32_t color = 0xffffffffu;  // RGBA bytes, red in the lowest byte
    float distanceField = 0.0f;         // 1 where the texel alpha is a glyph's distance field
};

// Geometry of UI graphics as quads (a triangle is a quad whose last two corners coincide), each
// with the atlas page it samples. Corners go bottom-left, top-left, top-right, bottom-right.
struct UiMesh {
    std::vector<UiVertex> vertices;  // four per quad
    std::vector<int> pages;          // one per quad

    int quadCount() const { return static_cast<int>(pages.size()); }
    void Clear() {
        vertices.clear();
        pages.clear();
    }
    void AddQuad(const Vector2 (&p)[4], const Vector2 (&uv)[4], Color color, int page,
                 bool distanceField = false);
    // An axis-aligned rectangle showing the whole region (top of the region at the top).
    void AddRect(const Rect& r, const AtlasRegion& region, Color color, bool distanceField = false);
    // An axis-aligned rectangle showing the part [u0,u1]x[v0,v1] of the region, fractions measured
    // from its bottom-left.
    void AddRectPart(const Rect& r, const AtlasRegion& region, Vector2 from, Vector2 to, Color color);

    static std::uint32_t Pack(Color c);
};

}  // namespace engine
