#pragma once
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

// Attribute slots shared by every mesh and shader. Per-instance data (model matrix and tint)
// comes from the renderer's instance buffer, so one draw call shows any number of copies.
namespace VertexLayout {
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kColor = 3;
inline constexpr unsigned kModel = 4;  // four columns: 4..7
inline constexpr unsigned kTint = 8;

struct Instance {
    Matrix4x4 model{1.0f};
    Vector4 tint{1.0f};
};

// Points the instance attributes of the bound vertex array at `buffer`, from byte `offset`.
void BindInstanceAttributes(unsigned buffer, std::size_t offset);
}  // namespace VertexLayout

}  // namespace engine
