/*
 * Generates meshes on the CPU, mostly by passing triangles through FlatWriter, which gives each
 * one its own three vertices and a face normal. Box and Plane feed it quads; the round shapes only
 * describe a profile from bottom to top, which Lathe revolves. Strip and Merge write vertices
 * directly, the first sharing them between neighbouring sections and the second copying them from
 * existing meshes.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::MeshBuilder {
namespace {

// Appends to a mesh it only refers to, so the mesh must outlive the writer.
struct FlatWriter {
    Mesh& mesh;
    Vector4 color;

    // A front face winds clockwise seen from outside; `outward` only picks the side.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& outward, Vector2 ua = {}, Vector2 ub = {},
                  Vector2 uc = {}) {
        Vector3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the area. Triangles that collapse, as where a
        // profile touches the axis, are dropped here, since normalising a zero vector has no valid
        // result.
        if (glm::dot(n, n) < 1e-14f) return;
        if (glm::dot(n, outward) < 0.0f) {
            // Swapping two corners reverses the winding; their texture coordinates swap too, so
            // each stays with its corner.
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        Vector3 normal = glm::normalize(n);
        auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({a, normal, ua, color});
        mesh.vertices.push_back({b, normal, ub, color});
        mesh.vertices.push_back({c, normal, uc, color});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
    // Corners must follow the outline in order, because the split runs along a to c. Either
    // direction round will do, as Triangle settles the winding.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& outward) {
        Triangle(a, b, c, outward, {0, 0}, {1, 0}, {1, 1});
        Triangle(a, c, d, outward, {0, 0}, {1, 1}, {0, 1});
    }
};

// Revolves a profile (radius, y) from bottom to top about the Y axis. Every shape built this way
// is convex, so "away from the middle" tells the outside.
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments, Color color) {
    auto mesh = std::make_shared<Mesh>();
    FlatWriter w{*mesh, color.ToVector4()};
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    float midY = 0.0f;
    for (const Vector2& p : profile) midY += p.y;
    // The profile must not be empty. The average height gives a point on the axis inside the
    // shape: for a cone of height 3, heights 0, 0 and 3 give 1.
    midY /= static_cast<float>(profile.size());
    const Vector3 middle(0.0f, midY, 0.0f);
    // Column j = segments lands back on column 0 up to rounding, but keeps its own u. With 10
    // segments the last column runs from u = 0.9 to 1 instead of wrapping back to 0.
    auto at = [&](size_t i, int j) {
        float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        return Vector3(std::cos(a) * profile[i].x, profile[i].y, std::sin(a) * profile[i].x);
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            Vector3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            Vector2 u0(static_cast<float>(j) / segments, static_cast<float>(i) / (profile.size() - 1));
            Vector2 u1(static_cast<float>(j + 1) / segments,
                       static_cast<float>(i + 1) / (profile.size() - 1));
            Vector3 centre = (a + b + c + d) * 0.25f;
            w.Triangle(a, b, c, centre - middle, u0, {u1.x, u0.y}, u1);
            w.Triangle(a, c, d, centre - middle, u0, u1, {u0.x, u1.y});
        }
    }
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size, Color color) {
    auto mesh = std::make_shared<Mesh>();
    FlatWriter w{*mesh, color.ToVector4()};
    Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n(0.0f);
            n[axis] = sign;
            Vector3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            // The centre of the face. For size (2, 4, 6) the top face has c = (0, 2, 0), du = (0,
            // 0, 3) and dv = (1, 0, 0), so the corners span the full x and z extent.
            Vector3 c = n * h;
            Vector3 du = u * h, dv = v * h;
            w.Quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, Color color) {
    // Two rings are the least that give a pole, an equator and a pole.
    rings = std::max(rings, 2);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        float a = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / rings;
        profile.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
    }
    // The cosine of a rounded half pi is not exactly zero. Forcing it closes the poles and lets
    // the collapsed triangles there be dropped.
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(profile, segments, color);
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, Color color) {
    float h = height * 0.5f;
    // Starting and ending on the axis makes the first and last bands the two caps.
    return Lathe({{0.0f, -h}, {radius, -h}, {radius, h}, {0.0f, h}}, segments, color);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, Color color) {
    // Half the length of the straight wall. Radius 0.5 and height 2 give 0.5; a height below two
    // radii gives 0, leaving a sphere taller than the height asked for.
    float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    std::vector<Vector2> profile;
    const int cap = 3;
    for (int i = 0; i <= cap; ++i) {
        float a = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(i) / cap;
        profile.emplace_back(std::cos(a) * radius, std::sin(a) * radius - straight);
    }
    // Starts at full radius again, so the wall is the band between the two loops. With no straight
    // part both rims coincide and that band drops out.
    for (int i = 0; i <= cap; ++i) {
        float a = Mathf::PI * 0.5f * static_cast<float>(i) / cap;
        profile.emplace_back(std::cos(a) * radius, std::sin(a) * radius + straight);
    }
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(profile, segments, color);
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments, Color color) {
    return Lathe({{0.0f, 0.0f}, {radius, 0.0f}, {0.0f, height}}, segments, color);
}

std::shared_ptr<Mesh> Plane(float width, float depth, Color color) {
    auto mesh = std::make_shared<Mesh>();
    FlatWriter w{*mesh, color.ToVector4()};
    float x = width * 0.5f, z = depth * 0.5f;
    w.Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, Vec3::up);
    return mesh;
}

std::shared_ptr<Mesh> Strip(const std::vector<StripRail>& rails, float width, Color color) {
    auto mesh = std::make_shared<Mesh>();
    const Vector4 c = color.ToVector4();
    float along = 0.0f;
    const float half = width * 0.5f;
    for (size_t i = 0; i < rails.size(); ++i) {
        if (i > 0) along += glm::length(rails[i].position - rails[i - 1].position);
        const StripRail& r = rails[i];
        Vector3 up = Vec3::Normalized(r.up);
        // Scales v by the width so a texture keeps its proportions: 3 units along a ribbon 2 wide
        // reads 1.5. A width of zero or less uses the plain distance.
        float v = width > 0.0f ? along / width : along;
        mesh->vertices.push_back({r.position - r.right * half, up, {0.0f, v}, c});
        mesh->vertices.push_back({r.position + r.right * half, up, {1.0f, v}, c});
        if (i == 0) continue;
        // Index of the previous rail's left vertex, four back from the end. A single rail
        // therefore leaves two vertices and no triangles.
        auto b = static_cast<std::uint32_t>(mesh->vertices.size()) - 4;
        // left0 right0 left1 right1; seen from above, l0 l1 r1 and l0 r1 r0 wind clockwise.
        mesh->indices.insert(mesh->indices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
    }
    return mesh;
}

std::shared_ptr<Mesh> Merge(const std::vector<MergePart>& parts) {
    auto mesh = std::make_shared<Mesh>();
    int slots = 1;
    // Slots nobody names still get an empty submesh, so material numbers hold: parts in 0 and 2
    // give three submeshes.
    for (const MergePart& p : parts) slots = std::max(slots, p.subMesh + 1);
    std::vector<std::vector<std::uint32_t>> bySlot(static_cast<size_t>(slots));
    for (const MergePart& p : parts) {
        if (!p.mesh || p.subMesh < 0) continue;
        auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale. The
        // transform must be invertible, so no axis may be scaled to zero.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
        for (Vertex v : p.mesh->vertices) {
            v.position = Vector3(p.transform * Vector4(v.position, 1.0f));
            v.normal = Vec3::Normalized(normalMatrix * v.normal);
            v.color *= p.tint.ToVector4();
            mesh->vertices.push_back(v);
        }
        auto& out = bySlot[static_cast<size_t>(p.subMesh)];
        // Shifts indices past the vertices already merged. A part's own submeshes are ignored; all
        // its triangles land in the one slot.
        for (std::uint32_t i : p.mesh->indices) out.push_back(base + i);
    }
    for (auto& list : bySlot) {
        // The start is read before the list is appended: lists of 6 and 3 indices become ranges
        // {0, 6} and {6, 3}.
        mesh->subMeshes.push_back(
            {static_cast<std::uint32_t>(mesh->indices.size()), static_cast<std::uint32_t>(list.size())});
        mesh->indices.insert(mesh->indices.end(), list.begin(), list.end());
    }
    return mesh;
}

}  // namespace engine::MeshBuilder
