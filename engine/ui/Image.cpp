/*
 * Turns a sprite, or a flat colour, into quads for the UI mesh. Populate chooses between one
 * rectangle, a nine-part grid, a cut rectangle and a fan around the centre, and the two helpers
 * build the grid and the fan. AppendState records the sprite and fill fields that this choice and
 * the geometry depend on.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    // Solves for the size delta, so stretched anchors work too: a 200 pixel sprite across a full
    // 800 unit parent gets 200 - 800 = -600.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size().y);
}

void Image::AppendState(std::vector<std::uint8_t>& state) {
    // The pointer alone would miss a change inside the same sprite, so its region and border are
    // written as well.
    Put(state, sprite.get());
    if (sprite) {
        const AtlasRegion& r = sprite->region;
        for (int v : {r.page, r.x, r.y, r.width, r.height}) Put(state, v);
        for (float v : {r.uvMin.x, r.uvMin.y, r.uvMax.x, r.uvMax.y}) Put(state, v);
        for (int i = 0; i < 4; ++i) Put(state, sprite->border[i]);
    }
    for (int v : {static_cast<int>(type), static_cast<int>(fillMethod), static_cast<int>(fillOrigin),
                  static_cast<int>(fillClockwise)})
        Put(state, v);
    Put(state, fillAmount_);
}

void Image::Populate(UiMesh& mesh) {
    const Rect r = rectTransform()->rect();
    const AtlasRegion& region = sprite ? sprite->region : UiAtlas::Shared().white();
    const Color c = drawColor();
    if (type == Type::Sliced && sprite && sprite->border != Vector4(0.0f)) return PopulateSliced(mesh, r, c);
    // Also catches sliced images without a sprite or border, which have nothing to slice.
    if (type != Type::Filled || fillAmount_ >= 1.0f) return mesh.AddRect(r, region, c);
    if (fillAmount_ <= 0.0f) return;
    const bool fromEnd = fillOrigin == FillOrigin::End;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // With an amount of 0.25 from the end, the part runs from 0.75 to 1, the rightmost
            // quarter.
            return mesh.AddRectPart(r, region, {fromEnd ? 1.0f - fillAmount_ : 0.0f, 0.0f},
                                    {fromEnd ? 1.0f : fillAmount_, 1.0f}, c);
        case FillMethod::Vertical:
            return mesh.AddRectPart(r, region, {0.0f, fromEnd ? 1.0f - fillAmount_ : 0.0f},
                                    {1.0f, fromEnd ? 1.0f : fillAmount_}, c);
        case FillMethod::Radial360:
            return PopulateRadial(mesh, r, region, c);
    }
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& r, Color c) const {
    const AtlasRegion& region = sprite->region;
    const Vector4& b = sprite->border;
    // Borders that do not fit shrink together, so opposite corners stay alike.
    const float fitX = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float fitY = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    // Borders of 40 and 40 in a width of 40 give a fit of 0.5: both inner lines land 20 from the
    // left, and the middle column vanishes.
    const float x[4] = {r.xMin(), r.xMin() + b.x * fitX, r.xMax() - b.z * fitX, r.xMax()};
    const float y[4] = {r.yMin(), r.yMin() + b.y * fitY, r.yMax() - b.w * fitY, r.yMax()};
    // Texture rows run from the top: the bottom border is next to uvMax.y.
    const float du = (region.uvMax.x - region.uvMin.x) / static_cast<float>(region.width);
    const float dv = (region.uvMax.y - region.uvMin.y) / static_cast<float>(region.height);
    // Texture cuts use the unscaled border, so a shrunken border is squeezed, not cropped. If 64
    // pixels span 0.25, a border of 16 takes 0.0625.
    const float u[4] = {region.uvMin.x, region.uvMin.x + b.x * du, region.uvMax.x - b.z * du, region.uvMax.x};
    const float v[4] = {region.uvMax.y, region.uvMax.y - b.y * dv, region.uvMin.y + b.w * dv, region.uvMin.y};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // A zero border or a used-up middle leaves an empty column or row.
            if (x[i + 1] <= x[i] || y[j + 1] <= y[j]) continue;
            const Vector2 p[4] = {{x[i], y[j]}, {x[i], y[j + 1]}, {x[i + 1], y[j + 1]}, {x[i + 1], y[j]}};
            const Vector2 uv[4] = {{u[i], v[j]}, {u[i], v[j + 1]}, {u[i + 1], v[j + 1]}, {u[i + 1], v[j]}};
            mesh.AddQuad(p, uv, c, region.page);
        }
}

void Image::PopulateRadial(UiMesh& mesh, const Rect& r, const AtlasRegion& region, Color c) const {
    // Work in a unit square around the centre, where the corners and edge midpoints are 45
    // degrees apart, so each of the eight slices lies on one edge; then map onto the rectangle.
    const float sweep = fillAmount_ * 2.0f * Mathf::PI;
    const float turn = fillClockwise ? 1.0f : -1.0f;
    auto edgePoint = [&](float angle) {
        Vector2 d(-std::sin(angle) * turn, -std::cos(angle));  // angle 0 points down
        // Dividing by the larger component pushes the direction out to the square's edge: an
        // eighth of a clockwise turn becomes (-1, -1), the bottom-left corner.
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    auto toRect = [&](Vector2 unit) {
        return Vector2(r.center().x + unit.x * r.width * 0.5f, r.center().y + unit.y * r.height * 0.5f);
    };
    auto toUv = [&](Vector2 unit) {
        Vector2 f = unit * 0.5f + 0.5f;
        return Vector2(region.uvMin.x + (region.uvMax.x - region.uvMin.x) * f.x,
                       region.uvMax.y + (region.uvMin.y - region.uvMax.y) * f.y);
    };
    const float slice = Mathf::PI / 4.0f;
    for (int i = 0; i < 8 && i * slice < sweep; ++i) {
        // The last slice stops at the sweep: an amount of 0.3 is 108 degrees, drawn as 45, 45 and
        // 18.
        Vector2 a = edgePoint(i * slice), b = edgePoint(std::min((i + 1) * slice, sweep));
        // AddQuad takes four points, so the triangle repeats its last one.
        const Vector2 p[4] = {toRect({0, 0}), toRect(a), toRect(b), toRect(b)};
        const Vector2 uv[4] = {toUv({0, 0}), toUv(a), toUv(b), toUv(b)};
        mesh.AddQuad(p, uv, c, region.page);
    }
}

}  // namespace engine
