/*
 * Builds screen pieces on top of one another: Rect() makes the placed object, Panel() adds an
 * image to it, Label() adds texts, and MakeButton() joins a panel, a click listener and a caption.
 * The rounded shapes and the flare are painted in code and kept in function-local statics for the
 * rest of the run. Callers therefore share these sprites and must not change one they were given.
 */
#include "game/scene/UiKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/ui/RgbaImage.h"
#include "engine/ui/Sprite.h"
#include "game/localization/LocalizeFontOnly.h"
#include "game/localization/LocalizeText.h"
#include "game/sound/GameSounds.h"

namespace game::UiKit {

std::shared_ptr<Sprite> RoundedSprite(int w, int h, int radius, Color color) {
    static std::map<std::tuple<int, int, int, std::uint32_t>, std::shared_ptr<Sprite>> cache;
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    const std::uint8_t rgba[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    // The key uses the colour after rounding to bytes, so 0.5 and 0.501 both become 128 and share
    // one sprite.
    auto key = std::make_tuple(
        w, h, radius,
        std::uint32_t{rgba[0]} << 24 | std::uint32_t{rgba[1]} << 16 | std::uint32_t{rgba[2]} << 8 | rgba[3]);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto sprite = Sprite::Painted(w, h, "rounded", [&](RgbaImage& img) {
        // The radius may be at most half the shorter side: beyond that lo would pass hiX or hiY,
        // and std::clamp needs its bounds in order.
        const float lo = static_cast<float>(radius), hiX = static_cast<float>(w - radius),
                    hiY = static_cast<float>(h - radius);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = x + 0.5f - std::clamp(x + 0.5f, lo, hiX);
                const float dy = y + 0.5f - std::clamp(y + 0.5f, lo, hiY);
                // Away from the corners one of the two is 0 and the distance is the other.
                const float d = dx == 0.0f ? std::abs(dy) : dy == 0.0f ? std::abs(dx) : std::hypot(dx, dy);
                // With radius 20, a pixel 19.5 away from the inner rectangle is solid, one at 20
                // is half covered and one at 20.5 is clear. The outermost pixels of a straight
                // side lie at 19.5, so only the corners are softened.
                const float a = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);  // one pixel of smoothing
                std::uint8_t* px = img.at(x, y);
                px[0] = rgba[0];
                px[1] = rgba[1];
                px[2] = rgba[2];
                px[3] = static_cast<std::uint8_t>(a * rgba[3] + 0.5f);
            }
    });
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> FlareSprite() {
    static std::shared_ptr<Sprite> sprite = Sprite::Painted(64, 128, "flare", [](RgbaImage& img) {
        const int w = img.width, h = img.height;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A soft upright band, leaning a little, fading toward its ends.
                const float across = (x + 0.5f - w * 0.5f - (y - h * 0.5f) * 0.25f) / (w * 0.22f);
                const float along = (y + 0.5f - h * 0.5f) / (h * 0.5f);
                // Halfway to an end the band keeps three quarters of its strength. Its centre
                // leans from column 16 at the first row to about 48 at the last.
                const float a = std::exp(-across * across) * (1.0f - along * along);
                std::uint8_t* px = img.at(x, y);
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
    });
    return sprite;
}

RectTransform* Rect(Transform* parent, const std::string& name, const Place& p) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    return rt;
}

namespace {

std::shared_ptr<Sprite> RoundedCorners(int radius) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    if (auto it = cache.find(radius); it != cache.end()) return it->second;
    // Three flat texels across the middle, so that stretching the one in the centre blends
    // nothing of the corners into the edges.
    const int side = 2 * radius + 3;
    // A copy, since the border set below would otherwise change the plain sprite that
    // RoundedSprite() keeps for other callers.
    auto sprite = std::make_shared<Sprite>(*RoundedSprite(side, side, radius));
    // For radius 20 the side is 43 and the border 21, which leaves 43 - 42 = 1 texel to stretch.
    const float border = static_cast<float>(radius + 1);
    sprite->border = Vector4(border);
    cache[radius] = sprite;
    return sprite;
}

}  // namespace

Image* Panel(Transform* parent, const std::string& name, const Place& place, Color color, float radius) {
    auto* img = Rect(parent, name, place)->gameObject()->AddComponent<Image>();
    img->color = color;
    if (radius <= 0.0f) return img;
    // The size comes from the place alone, so a rounded panel needs it given there: stretched
    // anchors with a zero size would yield a sprite without pixels.
    const int w = static_cast<int>(place.size.x), h = static_cast<int>(place.size.y),
              r = static_cast<int>(radius);
    // Radius 48 is sliced only when both sides are at least 98; a 300 x 96 panel gets a sprite of
    // its own.
    if (2 * r + 2 <= std::min(w, h)) {
        // A panel of any size is its corners and a stretched middle: the atlas holds a few
        // texels per radius instead of every panel's pixels.
        img->type = Image::Type::Sliced;
        img->sprite = RoundedCorners(r);
    } else {
        img->sprite = RoundedSprite(w, h, r);  // a pill or a disc: no flat middle to stretch
    }
    return img;
}

// Returns the text itself, a child called "Text". To move or hide the label together with its
// shadow, use the parent of that child.
TextLabel* Label(Transform* parent, const std::string& name, const Place& place, const std::string& text,
                 float fontSize, Color color, bool shadow) {
    auto* rt = Rect(parent, name, place);
    auto make = [&](const std::string& n, Vector2 offset, Color c) {
        auto* r = Rect(rt->transform(), n, FullScreen());
        r->SetAnchoredPosition(offset);
        auto* label = r->gameObject()->AddComponent<TextLabel>();
        label->SetText(text);
        label->fontSize = fontSize;
        // One line that shrinks to fit: a longer translation must not spill out of its box.
        label->wrap = false;
        label->autoSize = true;
        label->fontSizeMin = fontSize * 0.5f;
        label->color = c;
        label->alignment = TextAlignment::Center;
        label->verticalAlignment = VerticalAlignment::Middle;
        // Texts do not catch the pointer, so a button's caption leaves the press to the button's
        // own image.
        label->raycastTarget = false;
        if (text.find('[') != std::string::npos)
            r->gameObject()->AddComponent<LocalizeText>();
        else
            r->gameObject()->AddComponent<LocalizeFontOnly>();
        return label;
    };
    if (shadow) make("Shadow", Vector2(0.0f, -fontSize * 0.06f), Color(0.05f, 0.1f, 0.2f, 0.35f));
    return make("Text", Vector2(0.0f), color);
}

Button* MakeButton(Transform* parent, const std::string& name, const Place& place, const std::string& caption,
                   Color color, std::function<void()> onClick) {
    auto* img = Panel(parent, name, place, color, std::min(place.size.y * 0.5f, 48.0f));
    auto* button = img->gameObject()->AddComponent<Button>();
    // An empty onClick is allowed: the button then only makes the tap sound.
    button->onClick
        .AddListener([onClick = std::move(onClick)] {
            GameSounds::Play(Sound::Tap);
            if (onClick) onClick();
        })
        .Detach();
    Label(img->transform(), "Caption", FullScreen(), caption, place.size.y * 0.42f);
    return button;
}

}  // namespace game::UiKit
