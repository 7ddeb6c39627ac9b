#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/WorldLabelLayer.h"

namespace engine {

class Canvas;
class CanvasDrawer;
class Graphic;

// The UI in the frame: before the components' Update it finds the targets of new presses;
// after Update it delivers pointer events; in the render step, after the 3D cameras, it places the
// world labels and draws the canvases over the picture (when a GL context is current; headless
// runs still build the batches).
class CanvasSystem final : public EngineModule {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    ModuleOrder order() const override { return ModuleOrder::Canvas; }
    void EarlyTick() override;
    void Tick() override;
    void Render() override;
    void SceneUnloading() override;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // Enabled root canvases in drawing order: by sorting order, then the order they were enabled.
    std::vector<Canvas*> canvases() const;

    // The topmost raycast target under the screen point, or null.
    Graphic* Raycast(Vector2 pixels);
    PointerRouter& pointers() { return router_; }
    WorldLabelLayer& worldLabels() { return worldLabels_; }
    // Whether Input's pointer is held and went down on a UI raycast target of the running engine
    // (false without a canvas system); true already during Update of the frame it goes down.
    static bool IsPointerOverUI();

    // What the last render step built: its batches are its draw calls.
    const CanvasBatcher& lastFrame() const { return batcher_; }
    int drawCalls() const { return static_cast<int>(batcher_.batches().size()); }

private:
    std::vector<Ref<Canvas>> canvases_;
    CanvasBatcher batcher_;
    CanvasBatcher hitList_;
    PointerRouter router_;
    WorldLabelLayer worldLabels_;
    std::unique_ptr<CanvasDrawer> drawer_;
};

}  // namespace engine
