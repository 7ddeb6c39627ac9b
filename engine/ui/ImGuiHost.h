#pragma once
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"

struct ImGuiContext;

namespace engine {

// Hosts Dear ImGui for the components' OnGUI hooks: in the render step, after the canvases, it
// starts an ImGui frame, calls OnGUI of every running component, and draws the result with the
// OpenGL ES 3 backend. Pointer input comes from Input (the first touch, else the mouse), so it
// works alike with a window, on a phone and under scripted input. Without a current GL context
// (headless runs) it does nothing and no OnGUI runs. Created on first use, by whatever draws
// with ImGui.
class ImGuiHost final : public EngineModule {
public:
    ImGuiHost();
    ~ImGuiHost() override;

    ModuleOrder order() const override { return ModuleOrder::ImmediateGui; }
    // A press that lands on one of last frame's windows is the GUI's until it lifts.
    void EarlyTick() override;
    void Render() override;

    // Windows report where they were drawn (engine/ui/Gui.h), screen pixels from the bottom-left.
    void AddWindowRect(const Rect& r) { windowRects_.push_back(r); }

    // Whether ImGui wants the pointer this frame (it is over one of its windows).
    bool wantsPointer() const { return wantsPointer_; }
    // Frames drawn so far.
    int framesDrawn() const { return frames_; }

private:
    void Start(void* glContext);
    void Stop();
    void FeedInput();

    ImGuiContext* imgui_ = nullptr;
    void* glContext_ = nullptr;
    bool wantsPointer_ = false;
    bool capturing_ = false;
    std::vector<Rect> windowRects_, lastWindowRects_;
    int frames_ = 0;
};

}  // namespace engine
