#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Low-poly primitives with flat faces, centred on the origin unless a builder says otherwise,
// and a merger that bakes several into one mesh so they draw together.
namespace MeshBuilder {

std::shared_ptr<Mesh> Box(const Vector3& size, Color color = Color::white);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 10, int rings = 6, Color color = Color::white);
// Upright along Y, `height` tall from -height/2 to +height/2.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 10, Color color = Color::white);
// Upright along Y, `height` tall overall (hemispheres included).
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 10, Color color = Color::white);
// Base on y = 0, tip at y = height.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 10, Color color = Color::white);
// In the XZ plane facing +Y.
std::shared_ptr<Mesh> Plane(float width, float depth, Color color = Color::white);

// A point of the centre line of a strip with its frame (a sampled spline point).
struct StripRail {
    Vector3 position{0.0f};
    Vector3 right = Vec3::right;
    Vector3 up = Vec3::up;
};
// A flat ribbon `width` wide along the rails, facing their up; v runs along in world units.
std::shared_ptr<Mesh> Strip(const std::vector<StripRail>& rails, float width, Color color = Color::white);

struct MergePart {
    const Mesh* mesh = nullptr;
    Matrix4x4 transform{1.0f};
    Color tint = Color::white;  // multiplied into the vertex colours
    int subMesh = 0;            // the submesh (material slot) of the result it lands in
};
// One mesh of every part, with as many submeshes as the highest slot named plus one.
std::shared_ptr<Mesh> Merge(const std::vector<MergePart>& parts);

}  // namespace MeshBuilder

}  // namespace engine
