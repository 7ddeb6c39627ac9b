/*
 * Keeps geometry in plain vectors and mirrors it into a vertex array and two buffers when it is
 * drawn. Bind does the GL work in order: check the context, create the objects, then upload if
 * dirty_ is set. Edits to vertices or indices after an upload therefore need MarkChanged to reach
 * the GPU.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cstddef>

#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/GlObjects.h"
#include "engine/render/VertexLayout.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id_(nextMeshId++) {}

Mesh::~Mesh() {
    // Names are deleted only in the context they came from, since elsewhere the same numbers could
    // belong to other objects.
    if (vao_ && context_ == GlContext::CurrentHandle()) {
        GlObjects::Delete(GlObjects::Kind::VertexArray, vao_);
        GlObjects::Delete(GlObjects::Kind::Buffer, vbo_);
        GlObjects::Delete(GlObjects::Kind::Buffer, ibo_);
    }
}

Mesh::SubMesh Mesh::subMesh(int i) const {
    // With 36 indices and no submeshes this gives {0, 36} whatever i is; otherwise at() throws for
    // an i out of range.
    if (subMeshes.empty()) return SubMesh{0, static_cast<std::uint32_t>(indices.size())};
    return subMeshes.at(static_cast<size_t>(i));
}

Vector3 Mesh::boundsMin() const {
    // Starting at infinity lets the first vertex replace it: y values 2 and -1 go infinity, 2, -1.
    // An empty mesh returns zero instead of infinity.
    Vector3 m(Mathf::Infinity);
    for (const Vertex& v : vertices) m = glm::min(m, v.position);
    return vertices.empty() ? Vector3(0.0f) : m;
}

Vector3 Mesh::boundsMax() const {
    Vector3 m(-Mathf::Infinity);
    for (const Vertex& v : vertices) m = glm::max(m, v.position);
    return vertices.empty() ? Vector3(0.0f) : m;
}

bool Mesh::Bind() const {
    if (!GlContext::AnyCurrent()) return false;
    // Names from a context that is gone mean nothing in the current one: upload afresh.
    void* current = GlContext::CurrentHandle();
    if (context_ != current) {
        // The old names are dropped without a delete, and dirty_ is set because the new buffers
        // start empty.
        vao_ = vbo_ = ibo_ = 0;
        context_ = current;
        dirty_ = true;
    }
    if (!vao_) {
        vao_ = GlObjects::Make(GlObjects::Kind::VertexArray);
        vbo_ = GlObjects::Make(GlObjects::Kind::Buffer);
        ibo_ = GlObjects::Make(GlObjects::Kind::Buffer);
        // Bound before the rest because it records the index buffer binding and, with each
        // attribute pointer, the array buffer bound at that moment.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(VertexLayout::kPosition);
        glVertexAttribPointer(VertexLayout::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(VertexLayout::kNormal);
        glVertexAttribPointer(VertexLayout::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(VertexLayout::kUv);
        glVertexAttribPointer(VertexLayout::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(VertexLayout::kColor);
        glVertexAttribPointer(VertexLayout::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
    }
    glBindVertexArray(vao_);
    if (dirty_) {
        // The array buffer binding is not part of the vertex array's state, so it is bound again;
        // the index buffer came back with vao_.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        dirty_ = false;
    }
    return true;
}

}  // namespace engine
