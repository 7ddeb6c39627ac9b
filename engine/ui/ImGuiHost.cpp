#include "engine/ui/ImGuiHost.h"

#include <algorithm>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderStats.h"

namespace engine {

ImGuiHost::ImGuiHost() = default;

ImGuiHost::~ImGuiHost() {
    Stop();
}

void ImGuiHost::Start(void* glContext) {
    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window places are the game's business, not a file's
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplOpenGL3_Init("#version 300 es");
    glContext_ = glContext;
}

void ImGuiHost::Stop() {
    if (!imgui_) return;
    ImGui::SetCurrentContext(imgui_);
    // The backend's GL objects can only be freed in their own context; otherwise they went with it.
    if (GlContext::CurrentHandle() == glContext_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(imgui_);
    imgui_ = nullptr;
    glContext_ = nullptr;
}

void ImGuiHost::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    const float h = static_cast<float>(Screen::height());
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), h);
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    for (bool& down : io.MouseDown) down = false;
    // ImGui measures from the top-left. A tap within one frame reads as held for that frame, so
    // the next frame's release clicks; between presses the mouse still hovers.
    const PointerState& p = Input::rawPointer();
    const bool hovering = !p.down && !p.pressed && !p.released && Input::touchCount() == 0;
    const Vector2 at = hovering ? Vector2(Input::mousePosition()) : p.position;
    io.MousePos = ImVec2(at.x, h - at.y);
    io.MouseDown[0] = p.down || p.pressed;
    for (int b = 1; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
}

void ImGuiHost::EarlyTick() {
    const PointerState& p = Input::rawPointer();
    if (p.pressed) {
        capturing_ = false;
        for (const Rect& r : lastWindowRects_) capturing_ = capturing_ || r.Contains(p.position);
    }
    Input::SetPointerCaptured(capturing_ && (p.down || p.pressed || p.released));
    if (!p.down) capturing_ = false;  // the release is still the GUI's; the next press decides anew
}

void ImGuiHost::Render() {
    void* context = GlContext::CurrentHandle();
    if (!context) return;
    if (imgui_ && glContext_ != context) Stop();
    if (!imgui_) Start(context);
    ImGui::SetCurrentContext(imgui_);
    FeedInput();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    Engine::Current().world().OnGUI();
    lastWindowRects_.swap(windowRects_);
    windowRects_.clear();
    ImGui::Render();
    wantsPointer_ = ImGui::GetIO().WantCaptureMouse;
    glViewport(0, 0, Screen::width(), Screen::height());
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    int calls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) calls += data->CmdLists[i]->CmdBuffer.Size;
    RenderStats::AddDrawCalls(calls);
    ++frames_;
}

}  // namespace engine
