#include "engine/ui/CanvasBatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"

namespace engine {

void CanvasBatcher::Build(const std::vector<Canvas*>& canvases, bool withGeometry,
                          const std::vector<Transform*>& labelParents) {
    labelParents_ = &labelParents;
    graphics_.clear();
    mesh_.Clear();
    batches_.clear();
    for (Canvas* c : canvases) {
        c->rectTransform()->SyncLayout();
        Visit(c->transform(), withGeometry, 1.0f, false);
    }
}

void CanvasBatcher::Visit(Transform* t, bool withGeometry, float opacity, bool mayBeLabel) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (mayBeLabel)
        if (auto* label = go->GetComponent<WorldLabel>(); label && label->isActiveAndEnabled()) {
            if (!label->visible()) return;
            opacity *= label->fade();
        }
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        g->rectTransform()->SyncLayout();  // and every rectangle above it
        graphics_.push_back(g);
        if (withGeometry) Append(*g, opacity);
    }
    if (t->children().empty()) return;
    const bool labelsBelow =
        std::find(labelParents_->begin(), labelParents_->end(), t) != labelParents_->end();
    for (Transform* child : t->children()) Visit(child, withGeometry, opacity, labelsBelow);
}

void CanvasBatcher::Append(Graphic& g, float opacity) {
    // Nothing of a fully transparent graphic shows (a full-screen tap target only catches the
    // pointer): it stays a hit-test target but adds no quads to blend.
    if (g.drawColor().a * opacity <= 0.0f) return;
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
        if (opacity < 1.0f) {
            const auto alpha = static_cast<std::uint32_t>(static_cast<float>(v.color >> 24) * opacity + 0.5f);
            out->color = (v.color & 0x00ffffffu) | (alpha << 24);
        }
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
