#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform::RectTransform() : Component(false) {}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    // Looked up again while empty: a parent may gain its rectangle after this one is made (a
    // canvas adds its own when it wakes, after the template under it is built).
    if (p != parentRectOf_ || !parentRect_) {
        parentRectOf_ = p;
        parentRect_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return parentRect_.get();
}

namespace {
// The parent's rectangle relative to its pivot; a parent without a rectangle counts as a point.
Rect ParentRect(const RectTransform* parent) {
    return parent ? parent->rect() : Rect{};
}
}  // namespace

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect(parentRect());
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Vector2(pr.x, pr.y) + Vector2(pr.width, pr.height) * anchor;
}

void RectTransform::SyncSelf() const {
    if (canvas_) canvas_->FitToScreen();
    const Transform* parent = transform()->parent();
    Vector2 ref = AnchorReference();
    Vector3 lp = transform()->localPosition();
    if (!refValid_) {
        // A local position set before the rectangle existed becomes its anchored position.
        transform()->SetLocalPosition(Vector3(ref.x + lp.x, ref.y + lp.y, lp.z));
    } else if (parent == refParent_ && ref != anchorRef_) {
        transform()->SetLocalPosition(
            Vector3(lp.x + ref.x - anchorRef_.x, lp.y + ref.y - anchorRef_.y, lp.z));
    }
    // After a reparenting the transform's local position (already converted by SetParent) is kept.
    anchorRef_ = ref;
    refParent_ = parent;
    refValid_ = true;
}

void RectTransform::SyncLayout() const {
    if (RectTransform* p = parentRect()) p->SyncLayout();
    SyncSelf();
}

Vector2 RectTransform::anchoredPosition() const {
    SyncLayout();
    Vector3 lp = transform()->localPosition();
    return Vector2(lp.x, lp.y) - anchorRef_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    SyncLayout();
    Vector3 lp = transform()->localPosition();
    Vector3 next(anchorRef_.x + p.x, anchorRef_.y + p.y, lp.z);
    if (next != lp) transform()->SetLocalPosition(next);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    SyncSelf();
}

void RectTransform::SetPivot(Vector2 v) {
    SyncLayout();
    pivot_ = v;
    SyncSelf();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncLayout();
    sizeDelta_ = v;
    SyncSelf();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    auto i = static_cast<int>(axis);
    RectTransform* p = parentRect();
    float parentSize = p ? p->size()[i] : 0.0f;
    Vector2 delta = sizeDelta_;
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::Stretch() {
    SetAnchors(Vector2(0.0f), Vector2(1.0f));
    SetSizeDelta(Vector2(0.0f));
    SetAnchoredPosition(Vector2(0.0f));
}

Vector2 RectTransform::size() const {
    RectTransform* p = parentRect();
    if (!p) {
        if (canvas_) canvas_->FitToScreen();
        return sizeDelta_;
    }
    return p->size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncLayout();
    Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f)),
            t->TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f)),
            t->TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f)),
            t->TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f))};
}

Rect RectTransform::screenRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(Vector2 pixels, Vector2& local) const {
    SyncLayout();
    // Only the xy part of the matrix matters on a flat canvas; a zero z scale (a common way to
    // flatten a UI element) must not make the whole matrix singular.
    const Matrix4x4& m = transform()->localToWorldMatrix();
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    float px = pixels.x - m[3][0], py = pixels.y - m[3][1];
    local = Vector2((d * px - b * py) / det, (-c * px + a * py) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const {
    Vector2 local;
    if (!ScreenPointToLocal(pixels, local)) return false;
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
