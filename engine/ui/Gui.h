#pragma once
// The immediate-mode GUI for components' OnGUI hooks, without its library's headers: the few
// widgets the game's tools draw. Call only from OnGUI; positions are pixels from the top-left.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::Gui {

// Makes sure the host that runs OnGUI hooks exists; a component that draws calls it as it wakes.
void Use();

// A movable window with a title bar as its drag handle; `position` follows the drag. Always pair
// with EndWindow.
void BeginWindow(const char* title, int id, Vector2& position, Vector2 size, float scale);
void EndWindow();
// Text size for the widgets that follow, as a factor of the window's own.
void SetFontScale(float scale);

// A scrolled region filling the window but for `reserveBelow` pixels. With `followBottom`, a
// region that was scrolled to its end stays at the end as rows are added.
void BeginScroll(const char* id, float reserveBelow);
void EndScroll(bool followBottom);
// Draws only the rows of `count` that the scrolled region shows, each through `row(index)`.
void VisibleRows(int count, const std::function<void(int)>& row);

void Text(Color color, std::string_view text);
// Text on the left and a small count box at the right end of the same row.
void TextWithBadge(Color color, std::string_view text, int badge);
bool Button(const char* label, const char* tooltip);
bool Toggle(const char* label, bool& value, const char* tooltip);
void SameLine(float spacing = -1.0f);

}  // namespace engine::Gui
