#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

class GameObject;

// Keeps a UI element over a point of the 3D world: projected by the main camera (or `camera` when set)
// each frame after cameras moved (after LateUpdate), hidden when the point is behind the camera or off
// screen or when the anchor is destroyed or inactive; nearer labels draw on top.
//
// Labels shrink and grow with their distance as the world around them does: at `referenceDistance`
// along the camera's view they show at their own size, never larger than `maxScale`; once they would
// be smaller than twice `minScale` they fade out, and below `minScale` they are hidden. The label's
// object's local scale carries that factor, so scale a child to make a label bigger.
class WorldLabel final : public Component {
public:
    WorldLabel();

    Ref<Transform> anchor;            // followed object
    Vector3 offset{0.0f};             // world units added to the anchor's position
    Ref<Camera> camera;               // empty: the main camera
    float referenceDistance = 10.0f;  // 0 or less: the same size at every distance, never faded
    float maxScale = 1.5f;
    float minScale = 0.1f;

    // Whether the last placement showed the label (false until it was placed once).
    bool visible() const { return visible_; }
    // The anchor point's distance along the camera's view at the last placement.
    float depth() const { return depth_; }
    // The opacity the distance gives, 0 to 1.
    float fade() const { return fade_; }

    // Makes a UI object (RectTransform + WorldLabel) under the scene's world-label canvas, creating that
    // canvas (drawn below every other canvas) if the scene has none. The caller adds a TextLabel or Image.
    static GameObject* Create(Ref<Transform> anchor, Vector3 offset);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WorldLabelLayer;  // places every label once per frame, before the canvases draw
    // Projects the anchor point for `view` (null: no camera to show it).
    void Place(const Camera* view, const Camera::Projection& projection);

    bool visible_ = false;
    float depth_ = 0.0f;
    float fade_ = 1.0f;
};

}  // namespace engine
