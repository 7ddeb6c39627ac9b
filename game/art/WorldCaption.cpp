/*
 * Stacks UI labels under one WorldLabel root: the shadow is made first, the front text after it,
 * so the text is drawn on top. The price sign starts from a plain caption, climbs from the
 * returned label to its root, widens that root, adds the plate and bill, and moves both text
 * layers aside. Callers receive the front label alone; the shadow holds its own copy of the text,
 * so text changed later on the front label does not reach it.
 */
#include "game/art/WorldCaption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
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
        // Stretched anchors with a zero size delta tie each layer to the root's size, so the
        // resize in CreatePriceSign reaches both layers.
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
    layer("Shadow", {fontSize * 0.05f, -fontSize * 0.07f}, Color(0.05f, 0.08f, 0.18f, 0.55f));
    return layer("Text", {0.0f, 0.0f}, color);
}

TextLabel* CreatePriceSign(Ref<Transform> anchor, Vector3 offset, const std::string& text, int chars,
                           float fontSize) {
    TextLabel* label = Create(std::move(anchor), offset, text, fontSize);
    Transform* root = label->transform()->parent();
    // For fontSize 40 and 7 characters the bill is 36 wide and the sign 24.8 * 7 + 50.4 = 224.
    const float billWidth = fontSize * 0.9f,
                width = fontSize * 0.62f * static_cast<float>(chars) + billWidth * 1.4f;
    root->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({width, fontSize * 1.3f});
    auto part = [root](const char* name, Vector2 size, Vector2 at, Color c, bool first) {
        auto* go = GameObject::Create(name, root);
        if (first) go->transform()->SetSiblingIndex(0);  // drawn under the text
        auto* rect = go->AddComponent<RectTransform>();
        // Parts are anchored at the middle of the root's left edge, so x counts from there: on a
        // sign 224 wide the plate is centred at 112 and a bill 36 wide at 28.8.
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        auto* image = go->AddComponent<Image>();
        image->color = c;
        image->raycastTarget = false;
        return rect;
    };
    part("Plate", {width, fontSize * 1.3f}, {width * 0.5f, 0.0f}, Color(0.08f, 0.12f, 0.22f, 0.82f), true);
    part("Bill", {billWidth, billWidth * 0.55f}, {billWidth * 0.8f, 0.0f}, Color::FromBytes(92, 196, 96),
         false);
    // The text sits right of the bill.
    for (auto* layer : root->gameObject()->GetComponentsInChildren<TextLabel>(true))
        if (auto* rect = layer->gameObject()->GetComponent<RectTransform>())
            rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2(billWidth * 0.6f, 0.0f));
    return label;
}

}  // namespace game::WorldCaption
