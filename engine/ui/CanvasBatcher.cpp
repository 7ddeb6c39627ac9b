/*
 * Turns canvases into one flat, ordered list of graphics and, on request, a single mesh cut into
 * page batches. Walk goes down the transform trees, parents before children, and records the
 * enabled graphics with the labels above them; that record is kept between calls. Build then goes
 * over the record on each call, applies the labels' current visibility and fade, and hands what
 * shows to Append, which adds the quads.
 */
#include "engine/ui/CanvasBatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"

namespace engine {

void CanvasBatcher::Build(const std::vector<Canvas*>& canvases, bool withGeometry,
                          const std::vector<Transform*>& labelParents) {
    graphics_.clear();
    mesh_.Clear();
    batches_.clear();
    remade_ = 0;
    // Layout comes before the versions are read, so a tree change it makes counts in this same
    // call.
    for (Canvas* c : canvases) c->rectTransform()->SyncLayout();
    versions_.clear();
    for (Canvas* c : canvases) versions_.push_back(c->transform()->treeVersion());
    if (versions_ != walkedVersions_ || walkedCanvases_ != canvases || walkedLabelParents_ != labelParents) {
        labelParents_ = &labelParents;
        entries_.clear();
        labels_.clear();
        labelStack_.clear();
        for (Canvas* c : canvases) Walk(c->transform(), false);
        walkedVersions_.swap(versions_);
        walkedCanvases_ = canvases;
        walkedLabelParents_ = labelParents;
    }
    // Visibility and fade are read here and not stored by the walk, so the kept entries never hold
    // stale values. Nested labels multiply: fades of 0.5 and 0.5 leave 0.25.
    for (const Entry& e : entries_) {
        float opacity = 1.0f;
        bool hidden = false;
        for (int i = e.firstLabel; i < e.firstLabel + e.labelCount; ++i) {
            const WorldLabel* label = labels_[static_cast<size_t>(i)];
            hidden = hidden || !label->visible();
            opacity *= label->fade();
        }
        if (hidden) continue;
        e.graphic->rectTransform()->SyncLayout();  // and every rectangle above it
        graphics_.push_back(e.graphic);
        if (withGeometry) Append(*e.graphic, opacity);
    }
}

void CanvasBatcher::Walk(Transform* t, bool mayBeLabel) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    bool pushed = false;
    if (mayBeLabel)
        if (auto* label = go->GetComponent<WorldLabel>(); label && label->isActiveAndEnabled()) {
            labelStack_.push_back(label);
            pushed = true;
        }
    const int firstLabel = static_cast<int>(labels_.size());
    bool labelsCopied = false;
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        // Graphics on one object share one copy of the label stack, made at the first of them.
        // With no labels above, the count is 0 and the range is not read.
        if (!labelsCopied) {
            labels_.insert(labels_.end(), labelStack_.begin(), labelStack_.end());
            labelsCopied = true;
        }
        entries_.push_back(Entry{g, firstLabel, static_cast<int>(labelStack_.size())});
    }
    if (!t->children().empty()) {
        const bool labelsBelow =
            std::find(labelParents_->begin(), labelParents_->end(), t) != labelParents_->end();
        for (Transform* child : t->children()) Walk(child, labelsBelow);
    }
    // Popped before the siblings are walked, or they would inherit this label.
    if (pushed) labelStack_.pop_back();
}

void CanvasBatcher::Append(Graphic& g, float opacity) {
    // Nothing of a fully transparent graphic shows (a full-screen tap target only catches the
    // pointer): it stays a hit-test target but adds no quads to blend.
    const Color color = g.drawColor();
    if (color.a * opacity <= 0.0f) return;
    bool remade = false;
    const UiMesh& local = g.CanvasMesh(opacity, state_, remade);
    if (remade) ++remade_;
    if (local.quadCount() == 0) return;
    mesh_.vertices.insert(mesh_.vertices.end(), local.vertices.begin(), local.vertices.end());
    for (int page : local.pages) {
        // Only neighbours merge, because drawing order decides what covers what: quads on pages 0,
        // 0, 1, 0 make three batches of 2, 1 and 1.
        if (batches_.empty() || batches_.back().page != page)
            batches_.push_back(Batch{page, mesh_.quadCount(), 0});
        mesh_.pages.push_back(page);
        ++batches_.back().quadCount;
    }
}

}  // namespace engine
