/*
 * Runs the canvases through a frame: EarlyTick hit-tests new presses, Tick processes the pointers,
 * and Render places the world labels, builds the batches and draws them. Both pointer steps go
 * through Raycast, which builds its own hitList_ so that batcher_ keeps what the last Render
 * built.
 */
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

std::vector<Canvas*> CanvasSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& c : canvases_)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Graphic* CanvasSystem::Raycast(Vector2 pixels) {
    hitList_.Build(canvases(), false, worldLabels_.parents());
    const auto& list = hitList_.graphics();
    // Walked backwards because later graphics are drawn over earlier ones, so the first hit is the
    // topmost.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->rectTransform()->ContainsScreenPoint(pixels)) return *it;
    return nullptr;
}

void CanvasSystem::EarlyTick() {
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

void CanvasSystem::Render() {
    worldLabels_.Place();
    void* context = GlContext::CurrentHandle();
    // A program that never draws (its atlas keeps no pixels) makes no geometry either.
    batcher_.Build(canvases(), context || UiAtlas::Shared().keepsPixels(), worldLabels_.parents());
    if (!context) return;
    // GL objects belong to the context they were made in, so another context needs another drawer.
    if (!drawer_ || drawer_->context() != context) drawer_ = std::make_unique<CanvasDrawer>();
    drawer_->Draw(batcher_);
}

void CanvasSystem::SceneUnloading() {
    router_.Clear();
}

}  // namespace engine
