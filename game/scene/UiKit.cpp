#include "game/scene/UiKit.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/ui/RgbaImage.h"
#include "engine/ui/Sprite.h"
#include "game/sound/GameSounds.h"

namespace game::UiKit {
namespace {

// White rounded rectangles by size and radius (tinted by the image colour), made once each.
std::shared_ptr<Sprite> Rounded(int w, int h, int radius) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Sprite>> cache;
    auto key = std::make_tuple(w, h, radius);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    RgbaImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cx = std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(w - radius));
            float cy = std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(h - radius));
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float a = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);  // one pixel of smoothing
            std::uint8_t* px = img.at(x, y);
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    auto sprite = Sprite::Create(img, "rounded");
    cache[key] = sprite;
    return sprite;
}

}  // namespace

RectTransform* Rect(Transform* parent, const std::string& name, const Place& p) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    return rt;
}

Image* Panel(Transform* parent, const std::string& name, const Place& place, Color color, float radius) {
    auto* img = Rect(parent, name, place)->gameObject()->AddComponent<Image>();
    img->color = color;
    if (radius > 0.0f)
        img->sprite =
            Rounded(static_cast<int>(place.size.x), static_cast<int>(place.size.y), static_cast<int>(radius));
    return img;
}

TextLabel* Label(Transform* parent, const std::string& name, const Place& place, const std::string& text,
                 float fontSize, Color color, bool shadow) {
    auto* rt = Rect(parent, name, place);
    auto make = [&](const std::string& n, Vector2 offset, Color c) {
        auto* r = Rect(rt->transform(), n, FullScreen());
        r->SetAnchoredPosition(offset);
        auto* label = r->gameObject()->AddComponent<TextLabel>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->color = c;
        label->alignment = TextAlignment::Center;
        label->verticalAlignment = VerticalAlignment::Middle;
        label->raycastTarget = false;
        return label;
    };
    if (shadow) make("Shadow", Vector2(0.0f, -fontSize * 0.06f), Color(0.05f, 0.1f, 0.2f, 0.35f));
    return make("Text", Vector2(0.0f), color);
}

Button* MakeButton(Transform* parent, const std::string& name, const Place& place, const std::string& caption,
                   Color color, std::function<void()> onClick) {
    auto* img = Panel(parent, name, place, color, std::min(place.size.y * 0.5f, 48.0f));
    auto* button = img->gameObject()->AddComponent<Button>();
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
