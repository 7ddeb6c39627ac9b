#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size().y);
}

void Image::Populate(UiMesh& mesh) {
    const Rect r = rectTransform()->rect();
    const AtlasRegion& region = sprite ? sprite->region : UiAtlas::Shared().white();
    const Color c = drawColor();
    if (type == Type::Simple || fillAmount_ >= 1.0f) return mesh.AddRect(r, region, c);
    if (fillAmount_ <= 0.0f) return;
    const bool fromEnd = fillOrigin == FillOrigin::End;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return mesh.AddRectPart(r, region, {fromEnd ? 1.0f - fillAmount_ : 0.0f, 0.0f},
                                    {fromEnd ? 1.0f : fillAmount_, 1.0f}, c);
        case FillMethod::Vertical:
            return mesh.AddRectPart(r, region, {0.0f, fromEnd ? 1.0f - fillAmount_ : 0.0f},
                                    {1.0f, fromEnd ? 1.0f : fillAmount_}, c);
        case FillMethod::Radial360:
            return PopulateRadial(mesh, r, region, c);
    }
}

void Image::PopulateRadial(UiMesh& mesh, const Rect& r, const AtlasRegion& region, Color c) const {
    // Work in a unit square around the centre, where the corners and edge midpoints are 45
    // degrees apart, so each of the eight slices lies on one edge; then map onto the rectangle.
    const float sweep = fillAmount_ * 2.0f * Mathf::PI;
    const float turn = fillClockwise ? 1.0f : -1.0f;
    auto edgePoint = [&](float angle) {
        Vector2 d(-std::sin(angle) * turn, -std::cos(angle));  // angle 0 points down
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
        Vector2 a = edgePoint(i * slice), b = edgePoint(std::min((i + 1) * slice, sweep));
        const Vector2 p[4] = {toRect({0, 0}), toRect(a), toRect(b), toRect(b)};
        const Vector2 uv[4] = {toUv({0, 0}), toUv(a), toUv(b), toUv(b)};
        mesh.AddQuad(p, uv, c, region.page);
    }
}

}  // namespace engine
