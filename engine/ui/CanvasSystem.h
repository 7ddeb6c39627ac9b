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
// runs still build the batches). A run that draws nothing (no context, an atlas without pixels)
// leaves that step for the first read of it: a press's hit test, lastFrame(), the scene going.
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
    const std::vector<Canvas*>& canvases();

    // The topmost raycast target under the screen point, or null.
    Graphic* Raycast(Vector2 pixels);
    PointerRouter& pointers() { return router_; }
    WorldLabelLayer& worldLabels() { return worldLabels_; }
    // Whether the program draws its UI, or builds it as if it did (a GL context is current or the
    // atlas keeps its pixels): what only shows, such as an arrow at the screen's edge, may wait
    // while it does not.
    static bool Draws();
    // Whether Input's pointer is held and went down on a UI raycast target of the running engine
    // (false without a canvas system); true already during Update of the frame it goes down.
    static bool IsPointerOverUI();

    // What the last render step built: its batches are its draw calls.
    const CanvasBatcher& lastFrame();
    int drawCalls() { return static_cast<int>(lastFrame().batches().size()); }

private:
    // The render step's placing and listing, for a frame whose drawing was left (see above).
    void CatchUp();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> drawOrder_;  // what canvases() returns, kept to spare a list each frame
    bool frameDue_ = false;           // the last render step placed and listed nothing
    CanvasBatcher batcher_;
    CanvasBatcher hitList_;
    PointerRouter router_;
    WorldLabelLayer worldLabels_;
    std::unique_ptr<CanvasDrawer> drawer_;
};

}  // namespace engine
