/*
 * Turns a transform and a field of view into view and projection matrices, and converts points
 * between world, viewport fractions and target pixels. World points pass through
 * worldToCameraMatrix, projectionMatrix and a divide by w, while ScreenToWorldPoint goes back by
 * trigonometry instead of a matrix inverse, so both directions must keep using the same
 * fieldOfView and aspect. Enabling and disabling adds the camera to and removes it from the
 * SceneRenderer, whose list main() searches.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

Camera* Camera::main() {
    auto* r = Engine::Current().FindModule<SceneRenderer>();
    if (!r) return nullptr;
    for (Camera* c : r->cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 pose =
        glm::translate(Matrix4x4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    // The pose leaves out the object's scale. Its inverse puts a point 5 units ahead at z = 5; the
    // flip makes that -5, the side GL's projection looks along.
    return glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Camera::Projection Camera::projection() const {
    return Projection{projectionMatrix() * worldToCameraMatrix(), transform()->position(),
                      transform()->forward()};
}

Vector3 Camera::Projection::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = worldToClip * Vector4(world, 1.0f);
    // Keeps the divide finite for points level with the camera. A point behind it has negative w,
    // so its x and y come out mirrored; the sign of the returned z tells the two cases apart.
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    Vector3 ndc = Vector3(clip) / w;
    float distance = Vec3::Dot(world - position, forward);
    return Vector3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return projection().WorldToViewportPoint(world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return Vector3(v.x * pixelWidth(), v.y * pixelHeight(), v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // The point at distance z along forward whose projection is the pixel.
    float ndcX = screen.x / pixelWidth() * 2.0f - 1.0f;
    float ndcY = screen.y / pixelHeight() * 2.0f - 1.0f;
    // Half the view's height at distance 1: 60 degrees gives about 0.577, so at z = 10 the top
    // edge lies 5.77 above the centre.
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 local(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    // The caller's z is ignored. The near distance must be above zero, or the point falls on the
    // camera and leaves no direction.
    Vector3 nearPoint = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane));
    return Ray{nearPoint, Vec3::Normalized(nearPoint - transform()->position())};
}

void Camera::Render() {
    Engine::Current().Module<SceneRenderer>().RenderCamera(*this);
}

void Camera::OnEnable() {
    Engine::Current().Module<SceneRenderer>().Add(this);
}

void Camera::OnDisable() {
    if (auto* r = Engine::Current().FindModule<SceneRenderer>()) r->Remove(this);
}

}  // namespace engine
