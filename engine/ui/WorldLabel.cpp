/*
 * Puts a UI object over a point of the world. Enabling a label registers it with the canvas
 * system's label layer and disabling removes it; in between, the layer calls Place, which projects
 * the anchor and sets position, scale, depth, fade and visibility.
 */
#include "engine/ui/WorldLabel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

WorldLabel::WorldLabel() : Component(false) {}

GameObject* WorldLabel::Create(Ref<Transform> anchor, Vector3 offset) {
    Canvas* canvas = Engine::Current().Module<CanvasSystem>().worldLabels().canvas();
    // Reads the anchor's name before the reference is moved into the label below.
    auto* go = GameObject::Create(anchor ? anchor->gameObject()->name + " label" : std::string("World label"),
                                  canvas->transform());
    go->AddComponent<RectTransform>();
    auto* label = go->AddComponent<WorldLabel>();
    label->anchor = std::move(anchor);
    label->offset = offset;
    return go;
}

void WorldLabel::OnEnable() {
    Engine::Current().Module<CanvasSystem>().worldLabels().Add(this);
}

void WorldLabel::OnDisable() {
    visible_ = false;
    if (auto* system = Engine::Current().FindModule<CanvasSystem>()) system->worldLabels().Remove(this);
}

void WorldLabel::Place(const Camera* view, const Camera::Projection& projection) {
    // Cleared first, so each early return leaves the label hidden, with its transform as it was.
    visible_ = false;
    const Transform* target = anchor.get();
    if (!target || !target->gameObject()->activeInHierarchy() || !view) return;

    const Vector3 viewport = projection.WorldToViewportPoint(target->position() + offset);
    depth_ = viewport.z;
    if (depth_ < view->nearClipPlane || depth_ > view->farClipPlane) return;
    float scale = 1.0f;
    fade_ = 1.0f;
    // With the default settings, depth 5 would give scale 2 and is capped at 1.5; depth 80 gives
    // 0.125 and a fade of 0.25; depth 200 gives 0.05, below minScale, and hides the label.
    if (referenceDistance > 0.0f) {
        scale = std::min(referenceDistance / depth_, maxScale);
        if (scale < minScale) return;
        if (minScale > 0.0f) fade_ = Mathf::Clamp01(scale / minScale - 1.0f);
    }

    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SyncLayout();  // a new screen size moves the rectangle before we do, not after
    Transform* t = transform();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector3 at(viewport.x * w, viewport.y * h, t->position().z);
    // Written only on a change, so a still label leaves its transform untouched.
    if (t->position() != at) t->SetPosition(at);
    const Vector3 s(scale, scale, 1.0f);
    if (t->localScale() != s) t->SetLocalScale(s);

    // Read after the move and the scaling, since both shape the rectangle tested here.
    const Rect r = rt->screenRect();
    visible_ = r.xMax() > 0.0f && r.x < w && r.yMax() > 0.0f && r.y < h;  // any part of it on screen
}

}  // namespace engine
