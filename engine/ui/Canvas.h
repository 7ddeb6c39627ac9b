#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasScaler;
class RectTransform;

// A screen-space overlay: the root of a tree of UI elements drawn over the 3D view, children in
// order so that the last sibling is on top. The canvas object's rectangle covers the screen in
// canvas units (pixels divided by the scale factor of a CanvasScaler on the same object, or 1),
// and its transform is placed and scaled so that world units below it are screen pixels.
// Canvases are drawn by ascending `sortingOrder`, equal orders in the order they were enabled.
// A canvas must be a root object; a Canvas nested under another one is drawn as part of it.
class Canvas final : public Component {
public:
    Canvas();

    int sortingOrder = 0;

    float scaleFactor() const;
    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 units) const { return units * scaleFactor(); }
    // The canvas's own rectangle (added with the canvas when missing).
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;  // fits the canvas to the screen before its layout is read
    friend class CanvasScaler;   // tells the canvas it is there when it is enabled after it
    // Sizes and places the canvas rectangle for the current screen.
    void FitToScreen() const;

    // What the last fit was made for, so that an unchanged screen costs a comparison.
    mutable Vector2 fittedScreen_{-1.0f};
    mutable float fittedScale_ = -1.0f;
    Ref<CanvasScaler> scaler_;
};

}  // namespace engine
