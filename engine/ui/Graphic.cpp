/*
 * Keeps a graphic's screen-pixel mesh between frames. CanvasMesh packs the inputs into bytes,
 * compares them, the pose and the opacity with those of the last build, and calls Populate again
 * only on a difference. An input that Populate reads but AppendState leaves out would therefore
 * show a stale mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    if (rect_) return rect_.get();
    rect_ = gameObject()->GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    return rect_.get();
}

void Graphic::Awake() {
    rectTransform();
}

Color Graphic::drawColor() const {
    return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
}

const UiMesh& Graphic::CanvasMesh(float opacity, std::vector<std::uint8_t>& scratch, bool& remade) {
    scratch.clear();
    Put(scratch, drawColor());
    Put(scratch, rectTransform()->rect());
    AppendState(scratch);
    const unsigned pose = transform()->poseVersion();
    remade =
        !drawn_.valid || drawn_.poseVersion != pose || drawn_.opacity != opacity || drawn_.state != scratch;
    if (!remade) return drawn_.mesh;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    UiMesh& local = drawn_.mesh;
    local.Clear();
    Populate(local);
    // Only the plane of the canvas matters: x and y through the object's matrix.
    for (UiVertex& v : local.vertices) {
        if (opacity < 1.0f) {
            // Alpha is the top byte and is rounded to nearest: 255 at opacity 0.5 gives 127.5 +
            // 0.5, so 128.
            const auto alpha = static_cast<std::uint32_t>(static_cast<float>(v.color >> 24) * opacity + 0.5f);
            v.color = (v.color & 0x00ffffffu) | (alpha << 24);
        }
        v.position = Vector2(m[0][0] * v.position.x + m[1][0] * v.position.y + m[3][0],
                             m[0][1] * v.position.x + m[1][1] * v.position.y + m[3][1]);
    }
    drawn_.valid = true;
    drawn_.poseVersion = pose;
    drawn_.opacity = opacity;
    // Swapping keeps both buffers' storage in use; the caller gets the previous state back, which
    // the next call clears.
    drawn_.state.swap(scratch);
    return local;
}

}  // namespace engine
