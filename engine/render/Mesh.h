#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
    Vector4 color{1.0f};  // multiplied with the material's colour
};

// Triangles in the engine's space (+Y up, +Z forward), split into submeshes that each take one
// material slot of a renderer. A front face winds clockwise seen from outside. Uploaded to GL on
// first draw and again after MarkChanged().
class Mesh {
public:
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Empty means one submesh over every index.
    std::vector<SubMesh> subMeshes;

    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int i) const;
    // Axis-aligned bounds of the vertices.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // Stable per mesh for the life of the process; orders batches without looking at addresses.
    std::uint64_t id() const { return id_; }

    void MarkChanged() { dirty_ = true; }
    // Binds the vertex array for drawing (uploading first if needed); false without GL.
    bool Bind() const;

private:
    std::uint64_t id_;
    mutable unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable void* context_ = nullptr;
    mutable bool dirty_ = true;
};

}  // namespace engine
