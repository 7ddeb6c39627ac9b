#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective view from its object's transform, looking along +Z with +Y up. Draws every
// frame while enabled (lowest depth first), into the screen or its target texture; Render() draws
// once on demand. Screen points are pixels from the bottom-left, z the distance along forward.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Skybox clears to the object's GradientSkyBackground, or to backgroundColor without one.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    int cullingMask = -1;  // one bit per layer
    float depth = 0.0f;
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // GL clip space from the engine's left-handed view space (z flipped, so nothing is mirrored).
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;

    // Where the camera is and how it projects, taken once to project many points in one frame.
    struct Projection {
        Matrix4x4 worldToClip{1.0f};
        Vector3 position{0.0f}, forward{0.0f, 0.0f, 1.0f};
        Vector3 WorldToViewportPoint(const Vector3& world) const;
    };
    Projection projection() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the pixel, direction normalised.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }

    // Draws now into the target (or the screen), whether or not the camera is enabled.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
