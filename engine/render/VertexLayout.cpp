/*
 * Describes the per-instance part of a vertex array to GL, reading model matrix and tint from one
 * interleaved buffer.
 */
#include "engine/render/VertexLayout.h"

#include "engine/render/Gl.h"

namespace engine {

void VertexLayout::BindInstanceAttributes(unsigned buffer, std::size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(Instance);
    // A matrix takes four slots, one per column, each a Vector4 further on. Divisor 1 advances
    // them per instance, not per vertex.
    for (unsigned c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModel + c);
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + c * sizeof(Vector4)));
        glVertexAttribDivisor(kModel + c, 1);
    }
    glEnableVertexAttribArray(kTint);
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(Instance, tint)));
    glVertexAttribDivisor(kTint, 1);
}

}  // namespace engine
