/*
 * Turns the line from player to target into a screen point and a heading for one arrow image. Init
 * binds both ends, the colour and the main camera, and leaves the arrow hidden. Its owner then
 * tests ScreenPosition, switches the image through SetActiveArrow and calls Rotation, which aims
 * at that same capped point.
 */
#include "game/race/Arrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace game {

void Arrow::Init(Transform* targetTransform, Transform* playerTransform, Color color) {
    target = Ref(targetTransform);
    player = Ref(playerTransform);
    if (!image) image = Ref(gameObject()->GetComponent<Image>());
    if (image) image->color = color;
    camera = Ref(Camera::main());
    SetActiveArrow(false);
}

void Arrow::SetActiveArrow(bool value) {
    if (gameObject()->activeSelf() != value) gameObject()->SetActive(value);
}

Vector3 Arrow::Direction() const {
    if (!target || !player) return Vector3(0.0f);
    return target->position() - player->position();
}

Vector3 Arrow::ScreenPosition() const {
    if (!camera || !player) return Vector3(0.0f);
    Vector3 world = player->position() + Vec3::ClampMagnitude(Direction(), kMaxMeasure);
    Vector3 s = camera->WorldToScreenPoint(world);
    if (s.z >= 0.0f) return s;
    // Projected from behind the camera the point comes out mirrored through the screen's centre.
    Vector2 centre(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
    Vector2 away = centre - Vector2(s.x, s.y);
    float length = glm::length(away);
    away = length > 1e-3f ? away / length : Vector2(0.0f, -1.0f);
    // Width plus height exceeds the distance from the centre to a corner, so the point lands
    // outside: on a 1000 by 2000 screen a mirrored (600, 1000) becomes (-2500, 1000).
    Vector2 edge = centre + away * static_cast<float>(Screen::width() + Screen::height());
    return {edge.x, edge.y, s.z};
}

Vector3 Arrow::TargetScreenPosition() const {
    if (!camera || !target) return Vector3(0.0f, 0.0f, -1.0f);
    return camera->WorldToScreenPoint(target->position());
}

void Arrow::Rotation() {
    Vector3 d = Direction();
    Vector3 s = ScreenPosition();
    Vector3 from = camera ? camera->WorldToScreenPoint(player->position()) : Vector3(0.0f);
    Vector2 bearing(s.x - from.x, s.y - from.y);
    // Without a bearing there is no angle to take, so the arrow eases back to zero rotation, the
    // heading of a target straight to the right.
    if (d == Vector3(0.0f) || bearing == Vector2(0.0f)) {
        transform()->SetRotation(
            Quat::Slerp(transform()->rotation(), Quaternion(1, 0, 0, 0), Time::deltaTime() * 10.0f));
        return;
    }
    float degrees = std::atan2(bearing.y, bearing.x) * Mathf::Rad2Deg;
    transform()->SetRotation(Quat::AngleAxis(degrees, {0.0f, 0.0f, 1.0f}));
}

}  // namespace game
