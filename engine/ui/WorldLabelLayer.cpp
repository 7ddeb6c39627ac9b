#include "engine/ui/WorldLabelLayer.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/WorldLabel.h"

namespace engine {

Canvas* WorldLabelLayer::canvas() {
    // A canvas already being destroyed counts as gone, so new labels don't end up under it.
    if (canvas_ && !canvas_->gameObject()->isDestroying()) return canvas_.get();
    auto* go = GameObject::Create("World Labels");
    go->AddComponent<CanvasScaler>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = std::numeric_limits<int>::min();
    canvas_ = c;
    return c;
}

// Removing first keeps a label from being listed twice.
void WorldLabelLayer::Add(WorldLabel* label) {
    Remove(label);
    labels_.emplace_back(label);
}

void WorldLabelLayer::Remove(WorldLabel* label) {
    std::erase_if(labels_, [label](const Ref<WorldLabel>& l) { return !l || l.get() == label; });
}

void WorldLabelLayer::Place() {
    std::erase_if(labels_, [](const Ref<WorldLabel>& l) { return !l; });
    if (labels_.empty()) return;
    Camera* mainCamera = Camera::main();
    // Cameras may have moved since the last call, so projections are shared between labels only
    // within one call.
    projections_.clear();
    for (auto& l : labels_) {
        const Camera* view = l->camera ? l->camera.get() : mainCamera;
        l->Place(view, view ? ProjectionOf(*view) : Camera::Projection{});
    }
    CollectParents();
    for (Transform* parent : parents_) SortChildren(parent);
}

// Collected anew on each call, as labels may have been reparented; the next call or Place
// overwrites the returned list.
const std::vector<Transform*>& WorldLabelLayer::parents() {
    CollectParents();
    return parents_;
}

void WorldLabelLayer::CollectParents() {
    parents_.clear();
    for (auto& l : labels_) {
        if (!l) continue;
        Transform* parent = l->transform()->parent();
        if (parent && std::find(parents_.begin(), parents_.end(), parent) == parents_.end())
            parents_.push_back(parent);
    }
}

const Camera::Projection& WorldLabelLayer::ProjectionOf(const Camera& camera) {
    for (auto& [c, p] : projections_)
        if (c == &camera) return p;
    projections_.emplace_back(&camera, camera.projection());
    return projections_.back().second;
}

void WorldLabelLayer::SortChildren(Transform* parent) {
    order_.clear();
    slots_.clear();
    const auto& children = parent->children();
    for (size_t i = 0; i < children.size(); ++i) {
        auto* label = children[i]->gameObject()->GetComponent<WorldLabel>();
        if (!label || !label->isActiveAndEnabled()) continue;
        order_.push_back(label);
        slots_.push_back(static_cast<int>(i));
    }
    // Stable, so labels at one depth keep their order from frame to frame; by insertion, as the
    // order changes little from one frame to the next, and without a buffer to allocate.
    auto farFirst = [](const WorldLabel* a, const WorldLabel* b) { return a->depth() > b->depth(); };
    if (std::is_sorted(order_.begin(), order_.end(), farFirst)) return;
    for (size_t k = 1; k < order_.size(); ++k)
        for (size_t j = k; j > 0 && farFirst(order_[j], order_[j - 1]); --j)
            std::swap(order_[j], order_[j - 1]);
    // Filling the slots from the first leaves every other child where it was: a move only shifts
    // children behind the slot being filled.
    for (size_t k = 0; k < order_.size(); ++k) order_[k]->transform()->SetSiblingIndex(slots_[k]);
}

}  // namespace engine
