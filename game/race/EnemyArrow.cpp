/*
 * Instantiates one arrow per registered target and, each late tick, hides it or pins it near the
 * screen's edge. The visibility test and the position both come from Arrow::ScreenPosition, so
 * they agree on one point. Place converts that point from pixels to canvas units.
 */
#include "game/race/EnemyArrow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

Arrow* EnemyArrow::AddArrow(Transform* target, Transform* player, Color color) {
    GameObject* copy = arrowTemplate ? Object::Instantiate(arrowTemplate, transform()) : nullptr;
    auto* arrow = copy ? copy->GetComponent<Arrow>() : nullptr;
    if (!arrow) return nullptr;
    arrow->Init(target, player, color);
    arrows.emplace_back(arrow);
    return arrow;
}

void EnemyArrow::LateUpdate() {
    if (!engine::CanvasSystem::Draws()) return;  // the arrows only show
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    for (auto& arrow : arrows) {
        if (!arrow) continue;
        Transform* target = arrow->Target();
        // Both ends are checked before ScreenPosition and Rotation run, since Rotation reads the
        // player's position without a check of its own.
        if (!target || !target->gameObject()->activeInHierarchy() || !arrow->Player()) {
            arrow->SetActiveArrow(false);
            continue;
        }
        Vector3 s = arrow->ScreenPosition();
        if (s.x >= borderShowX && s.x <= w - borderShowX && s.y >= borderShowY && s.y <= h - borderShowY) {
            arrow->SetActiveArrow(false);
            continue;
        }
        arrow->SetActiveArrow(true);
        arrow->Rotation();
        // On a 1000-pixel width with an 80-pixel border, x = 1300 becomes 920. The max keeps
        // clamp's bounds in order on a screen narrower than two borders.
        Place(*arrow, {std::clamp(s.x, borderX, std::max(borderX, w - borderX)),
                       std::clamp(s.y, borderY, std::max(borderY, h - borderY))});
    }
}

void EnemyArrow::Place(Arrow& arrow, Vector2 pixels) {
    // Screen pixels from the bottom-left, into the canvas's units; this object spans the screen.
    auto* rect = arrow.gameObject()->GetComponent<RectTransform>();
    if (!canvas_) canvas_ = gameObject()->GetComponentInParent<Canvas>();
    Canvas* canvas = canvas_.get();
    if (!rect || !canvas) return;
    // Anchored to the bottom-left corner, the position counts from the same origin as the pixels.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetAnchoredPosition(canvas->ScreenToCanvas(pixels));
}

}  // namespace game
