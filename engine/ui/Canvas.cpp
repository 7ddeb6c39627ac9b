/*
 * Matches a root canvas's rectangle to the screen and registers the canvas with the CanvasSystem
 * module while it is enabled. FitToScreen derives size, position and scale from the screen and the
 * scaler's factor, and remembers both so that a repeated call can return early.
 */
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
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return scaler_ && scaler_->isActiveAndEnabled() ? scaler_->ComputeScaleFactor(screen) : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::FitToScreen() const {
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float scale = scaleFactor();
    Transform* t = transform();
    // The position is part of the test, so a canvas that was moved is put back even when the
    // screen is unchanged.
    if (screen == fittedScreen_ && scale == fittedScale_ && !t->parent() &&
        t->localPosition() == Vector3(screen * 0.5f, 0.0f))
        return;
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    // Written straight into the fields: the setters would lay the canvas out again.
    rt->anchorMin_ = rt->anchorMax_ = Vector2(0.0f);
    rt->pivot_ = Vector2(0.5f);
    // In canvas units: a 1920 x 1080 screen at scale 1.5 gives 1280 x 720, which the local scale
    // below turns back into pixels.
    rt->sizeDelta_ = screen / scale;
    Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (t->position() != centre) t->SetPosition(centre);
    Vector3 s(scale, scale, 1.0f);
    if (t->localScale() != s) t->SetLocalScale(s);
    if (t->localRotation() != Quat::identity) t->SetLocalRotation(Quat::identity);
    fittedScreen_ = screen;
    fittedScale_ = scale;
}

void Canvas::OnEnable() {
    if (!scaler_) scaler_ = gameObject()->GetComponent<CanvasScaler>();
    rectTransform()->canvas_ = isRootCanvas() ? this : nullptr;
    Engine::Current().Module<CanvasSystem>().Add(this);
}

void Canvas::OnDisable() {
    // Looked up directly, because rectTransform() would add a missing rectangle to an object that
    // is being disabled.
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->canvas_ = nullptr;
    if (auto* system = Engine::Current().FindModule<CanvasSystem>()) system->Remove(this);
}

}  // namespace engine
