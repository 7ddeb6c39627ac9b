#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/GlContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

CanvasSystem::CanvasSystem() = default;
CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::Add(Canvas* canvas) {
    // Removing first prevents duplicates and moves a canvas added again to the end, which decides
    // ties in the stable sort of canvases(). It also drops entries whose canvas is gone.
    Remove(canvas);
    canvases_.emplace_back(canvas);
}

void CanvasSystem::Remove(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

const std::vector<Canvas*>& CanvasSystem::canvases() {
    drawOrder_.clear();
    for (auto& c : canvases_) {
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Insertion keeps the order of enabling among equal sorting orders (a handful of canvases).
        auto at = drawOrder_.end();
        while (at != drawOrder_.begin() && (*(at - 1))->sortingOrder > c->sortingOrder) --at;
        drawOrder_.insert(at, c.get());
    }
    return drawOrder_;
}

Graphic* CanvasSystem::Raycast(Vector2 pixels) {
    CatchUp();
    hitList_.Build(canvases(), false, worldLabels_.parents());
    const auto& list = hitList_.graphics();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->rectTransform()->ContainsScreenPoint(pixels)) return *it;
    return nullptr;
}

void CanvasSystem::EarlyTick() {
    // Hit tests see the labels the last render step would have placed; this frame moves them.
    if (router_.WillRaycast()) CatchUp();
    router_.HitTestPresses([this](Vector2 p) { return Raycast(p); });
}

bool CanvasSystem::IsPointerOverUI() {
    if (!Engine::HasCurrent()) return false;
    auto* system = Engine::Current().FindModule<CanvasSystem>();
    return system && system->router_.IsPointerOverUI(Input::pointer().id);
}

void CanvasSystem::Tick() {
    router_.Process([this](Vector2 p) { return Raycast(p); });
}

bool CanvasSystem::Draws() {
    return GlContext::CurrentHandle() || UiAtlas::Shared().keepsPixels();
}

void CanvasSystem::Render() {
    if (!Draws()) {
        // A program that never draws places, lays out and lists nothing a frame no one reads.
        frameDue_ = true;
        return;
    }
    frameDue_ = false;
    worldLabels_.Place();
    batcher_.Build(canvases(), true, worldLabels_.parents());
    void* context = GlContext::CurrentHandle();
    if (!context) return;
    if (!drawer_ || drawer_->context() != context) drawer_ = std::make_unique<CanvasDrawer>();
    drawer_->Draw(batcher_);
}

void CanvasSystem::CatchUp() {
    // Nothing has moved since the render step that left this (a frame moves things after its
    // presses are hit-tested), so the labels land where that step would have put them.
    if (!frameDue_) return;
    frameDue_ = false;
    worldLabels_.Place();
    batcher_.Build(canvases(), false, worldLabels_.parents());
}

const CanvasBatcher& CanvasSystem::lastFrame() {
    CatchUp();
    return batcher_;
}

void CanvasSystem::SceneUnloading() {
    CatchUp();  // before the scene's labels go, as the render step saw them
    router_.Clear();
}

}  // namespace engine
