#include "engine/ui/CanvasBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasBatcher::Build(const std::vector<Canvas*>& canvases, bool withGeometry) {
    graphics_.clear();
    mesh_.Clear();
    batches_.clear();
    for (Canvas* c : canvases) {
        c->rectTransform()->SyncLayout();
        Visit(c->transform(), withGeometry);
    }
}

void CanvasBatcher::Visit(Transform* t, bool withGeometry) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (auto* rt = go->GetComponent<RectTransform>()) rt->SyncLayout();
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        graphics_.push_back(g);
        if (withGeometry) Append(*g);
    }
    for (Transform* child : t->children()) Visit(child, withGeometry);
}

void CanvasBatcher::Append(Graphic& g) {
    local_.Clear();
    g.Populate(local_);
    if (local_.quadCount() == 0) return;
    // Only the plane of the canvas matters: x and y through the object's matrix.
    const Matrix4x4& m = g.transform()->localToWorldMatrix();
    for (UiVertex v : local_.vertices) {
        const Vector2 p = v.position;
        v.position = Vector2(m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]);
        mesh_.vertices.push_back(v);
    }
    for (int page : local_.pages) {
        if (batches_.empty() || batches_.back().page != page)
            batches_.push_back(Batch{page, mesh_.quadCount(), 0});
        mesh_.pages.push_back(page);
        ++batches_.back().quadCount;
    }
}

}  // namespace engine
