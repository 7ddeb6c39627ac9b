/*
 * Builds canvases, rectangles and images in one call each. MakeImage goes through MakeRect, which
 * applies a RectSpec to a new object, so both place things by the same rules.
 */
#pragma once
// Small builders for UI test scenes.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

inline engine::Canvas* MakeCanvas(engine::Vector2 reference = {1080, 1920}, float match = 0.0f) {
    auto* go = engine::GameObject::Create("Canvas");
    // The scaler is added and filled in before the canvas, so the canvas finds the wanted
    // reference from its start.
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = match;
    return go->AddComponent<engine::Canvas>();
}

struct RectSpec {
    // The defaults give a 100x100 rectangle in the middle of its parent. Tests fill these fields
    // by position in braces, so their order must stay.
    engine::Vector2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, sizeDelta{100.0f};
};

inline engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name,
                                       const RectSpec& s) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(s.anchorMin, s.anchorMax);
    rt->SetPivot(s.pivot);
    rt->SetSizeDelta(s.sizeDelta);
    // Set last, so whatever the setters above do to the anchored position doesn't matter.
    rt->SetAnchoredPosition(s.position);
    return rt;
}

inline engine::Image* MakeImage(engine::Transform* parent, const std::string& name, const RectSpec& s,
                                engine::Color color = engine::Color::white) {
    auto* img = MakeRect(parent, name, s)->gameObject()->AddComponent<engine::Image>();
    img->color = color;
    return img;
}

}  // namespace ui_test
