/*
 * Draws a few widgets through Dear ImGui and reports each window's rectangle to ImGuiHost. The
 * calls act on ImGui's current window, so they belong between the matching Begin and End calls,
 * inside the frame the host opens around OnGUI. The host keeps one frame's rectangles to decide
 * whether a later press is the GUI's.
 */
#include "engine/ui/Gui.h"

#include <imgui.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/ImGuiHost.h"

namespace engine::Gui {
namespace {

ImVec4 ToIm(Color c) {
    return ImVec4(c.r, c.g, c.b, c.a);
}

void Tooltip(const char* tooltip) {
    if (tooltip && *tooltip && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip);
}

}  // namespace

void Use() {
    Engine::Current().Module<ImGuiHost>();
}

void BeginWindow(const char* title, int id, Vector2& position, Vector2 size, float scale) {
    // Takes effect once per window in an ImGui context; afterwards ImGui moves the window and the
    // caller's `position` is overwritten below.
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(size.x * scale, size.y * scale), ImGuiCond_Always);
    std::string name = std::string(title) + "##" + std::to_string(id);
    ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize);
    ImGui::SetWindowFontScale(scale);
    ImVec2 at = ImGui::GetWindowPos();
    ImVec2 extent = ImGui::GetWindowSize();
    position = {at.x, at.y};
    // The host hit-tests presses against it next frame, in bottom-left pixels.
    float h = static_cast<float>(Screen::height());
    // With a screen 1080 high, a window at y 100 and 200 tall gets the lower edge 1080 - 100 - 200
    // = 780.
    Engine::Current().Module<ImGuiHost>().AddWindowRect({at.x, h - at.y - extent.y, extent.x, extent.y});
}

void EndWindow() {
    ImGui::End();
}

void SetFontScale(float scale) {
    ImGui::SetWindowFontScale(scale);
}

void BeginScroll(const char* id, float reserveBelow) {
    ImGui::BeginChild(id, ImVec2(0.0f, -reserveBelow), true);
}

void EndScroll(bool followBottom) {
    // Must run before EndChild, while the region is still current. The one pixel of slack absorbs
    // rounding; a user who scrolled further up is left there.
    if (followBottom && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

void VisibleRows(int count, const std::function<void(int)>& row) {
    // The clipper derives the visible range from one row height, so `row` must draw rows of equal
    // height.
    ImGuiListClipper clipper;
    clipper.Begin(count);
    while (clipper.Step())
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) row(i);
    clipper.End();
}

void Text(Color color, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(color));
    // Passing both ends means the view needs no terminating zero, and percent signs print as they
    // are.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

void TextWithBadge(Color color, std::string_view text, int badge) {
    std::string count = std::to_string(badge);
    float badgeWidth = ImGui::CalcTextSize(count.c_str()).x + ImGui::GetStyle().FramePadding.x * 2.0f;
    float right = ImGui::GetContentRegionAvail().x;
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(color));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + right - badgeWidth - 8.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::SameLine(right - badgeWidth + ImGui::GetStyle().WindowPadding.x);
    ImGui::SmallButton(count.c_str());
}

bool Button(const char* label, const char* tooltip) {
    bool clicked = ImGui::Button(label);
    Tooltip(tooltip);
    return clicked;
}

bool Toggle(const char* label, bool& value, const char* tooltip) {
    bool changed = ImGui::Checkbox(label, &value);
    Tooltip(tooltip);
    return changed;
}

void SameLine(float spacing) {
    ImGui::SameLine(0.0f, spacing);
}

}  // namespace engine::Gui
