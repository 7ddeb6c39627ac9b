/*
 * Builds a caption as a WorldLabel root with two text children that differ only in name, shift and
 * colour. The shadow is created before the text so that the text lies over it. The caller gets the
 * text label; the shadow is reachable only through the hierarchy.
 */
#include "game/art/WorldCaption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"

namespace game::WorldCaption {

TextLabel* Create(Ref<Transform> anchor, Vector3 offset, const std::string& text, float fontSize,
                  Color color) {
    GameObject* root = engine::WorldLabel::Create(std::move(anchor), offset);
    root->name = "Caption";
    root->GetComponent<RectTransform>()->SetSizeDelta({fontSize * 4.0f, fontSize * 1.4f});
    auto layer = [&](const char* name, Vector2 shift, Color c) {
        auto* go = GameObject::Create(name, root->transform());
        auto* rect = go->AddComponent<RectTransform>();
        // Anchors in opposite corners with a zero size delta stretch the layer over the root's
        // box, so the shift moves it without resizing it.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        rect->SetAnchoredPosition(shift);
        auto* label = go->AddComponent<TextLabel>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->color = c;
        label->alignment = TextAlignment::Center;
        label->verticalAlignment = VerticalAlignment::Middle;
        label->wrap = false;
        label->raycastTarget = false;
        return label;
    };
    // The shift grows with the font: at size 40 the shadow falls 2 to the right and 2.8 down.
    layer("Shadow", {fontSize * 0.05f, -fontSize * 0.07f}, Color(0.05f, 0.08f, 0.18f, 0.55f));
    return layer("Text", {0.0f, 0.0f}, color);
}

}  // namespace game::WorldCaption
