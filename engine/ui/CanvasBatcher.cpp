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
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        g->rectTransform()->SyncLayout();  // and every rectangle above it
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
    const size_t base = mesh_.vertices.size();
    mesh_.vertices.resize(base + local_.vertices.size());
    UiVertex* out = mesh_.vertices.data() + base;
    for (const UiVertex& v : local_.vertices) {
        *out = v;
        out->position = Vector2(m[0][0] * v.position.x + m[1][0] * v.position.y + m[3][0],
                                m[0][1] * v.position.x + m[1][1] * v.position.y + m[3][1]);
        ++out;
    }
    for (int page : local_.pages) {
        if (batches_.empty() || batches_.back().page != page)
            batches_.push_back(Batch{page, mesh_.quadCount(), 0});
        mesh_.pages.push_back(page);
        ++batches_.back().quadCount;
    }
}

}  // namespace engine
