#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas::Canvas() : Component(false) {}

RectTransform* Canvas::rectTransform() const {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

float Canvas::scaleFactor() const {
    auto* scaler = gameObject()->GetComponent<CanvasScaler>();
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return scaler ? scaler->ComputeScaleFactor(screen) : 1.0f;
}

Canvas* Canvas::Of(const Component& component) {
    for (const Transform* t = component.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::FitToScreen() const {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    float scale = scaleFactor();
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Written straight into the fields: the setters would lay the canvas out again.
    rt->anchorMin_ = rt->anchorMax_ = Vector2(0.0f);
    rt->pivot_ = Vector2(0.5f);
    rt->sizeDelta_ = screen / scale;
    Transform* t = transform();
    Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (t->position() != centre) t->SetPosition(centre);
    Vector3 s(scale, scale, 1.0f);
    if (t->localScale() != s) t->SetLocalScale(s);
    if (t->localRotation() != Quat::identity) t->SetLocalRotation(Quat::identity);
}

void Canvas::OnEnable() {
    rectTransform();
    Engine::Current().Module<CanvasSystem>().Add(this);
}

void Canvas::OnDisable() {
    if (auto* system = Engine::Current().FindModule<CanvasSystem>()) system->Remove(this);
}

}  // namespace engine
