#pragma once
// Building blocks of the game's screens: rectangles, rounded panels, labels and buttons in the
// canvas's reference units (1080 x 1920, origin at the anchor).
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game::UiKit {

struct Place {
    Vector2 anchorMin{0.5f}, anchorMax{0.5f};
    Vector2 position{0.0f};
    Vector2 size{100.0f};
};
inline Place Centered(Vector2 position, Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}
inline Place FullScreen() {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

// A rounded rectangle of one colour, made once for each size, radius and colour.
std::shared_ptr<Sprite> RoundedSprite(int w, int h, int radius, Color color = Color::white);
// A soft white band for lights that sweep across buttons.
std::shared_ptr<Sprite> FlareSprite();

RectTransform* Rect(Transform* parent, const std::string& name, const Place& place);
// A flat colour block; `radius` rounds its corners (a sliced sprite of the corners, or for a pill
// or a disc a sprite made for this size, which a filled image needs).
Image* Panel(Transform* parent, const std::string& name, const Place& place, Color color,
             float radius = 0.0f);
// A one-line label centred in its rectangle, shrinking to fit, with a soft dark shadow unless asked
// not to (a label whose text changes later has none: the shadow would keep the first text). A text
// with "[key]"s is localized (LocalizeText) and follows the language; any other text keeps the
// current language's font (LocalizeFontOnly).
TextLabel* Label(Transform* parent, const std::string& name, const Place& place, const std::string& text,
                 float fontSize, Color color = Color::white, bool shadow = true);
// A rounded button with a caption; `onClick` runs on release over it.
Button* MakeButton(Transform* parent, const std::string& name, const Place& place, const std::string& caption,
                   Color color, std::function<void()> onClick);

}  // namespace game::UiKit
