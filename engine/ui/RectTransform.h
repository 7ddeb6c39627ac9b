#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace engine {

// The rectangle of a UI element, laid out inside its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta. It sits beside the object's Transform and drives that
// transform's local x and y; rotation and scale stay the Transform's. Under a screen-space canvas
// world units are screen pixels (origin bottom-left, y up), so `transform()->position()` of a UI
// element is where it is on the screen.
//
// The Transform's local position is the one truth for where the element is: moving the transform
// directly moves the anchored position with it. When the parent's rectangle changes (a new screen
// size), the local position follows so that the anchored position stays.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Each keeps the anchored position; a new pivot therefore moves the rectangle around the point.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Position of the pivot relative to the anchor reference point, in the parent's units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // Gives the rectangle `size` along `axis` with the anchors it has (stretched anchors keep
    // stretching; the difference goes into the size delta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent: anchors (0,0)-(1,1), no size delta, no offset.
    void Stretch();

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Corners in world units (screen pixels under a screen-space canvas): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners: the rectangle in screen pixels.
    Rect screenRect() const;
    // The screen point in this rectangle's local units; false when the element is squashed flat.
    bool ScreenPointToLocal(Vector2 pixels, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 pixels) const;

    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;

    // Brings the local position in line with the parent's rectangle, ancestors first. Reads of
    // the layout do it themselves; the canvas does it for everything before events and drawing.
    void SyncLayout() const;

private:
    friend class Canvas;  // marks its own rectangle as the root canvas's while it is enabled
    Vector2 AnchorReference() const;
    void SyncSelf() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};

    Ref<Canvas> canvas_;  // set while a root canvas on this object is enabled
    // The parent's rectangle, looked up again when the parent changes.
    mutable Ref<RectTransform> parentRect_;
    mutable const Transform* parentRectOf_ = nullptr;
    // The anchor reference point the transform's local position was last written against.
    mutable Vector2 anchorRef_{0.0f};
    mutable const Transform* refParent_ = nullptr;
    mutable bool refValid_ = false;
};

}  // namespace engine
