/*
 * Emits one draw per submesh whose slot has a material, all with the object's world matrix, or
 * nothing without a mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void MeshRenderer::CollectDraws(std::vector<DrawItem>& out) const {
    if (!mesh) return;
    const Matrix4x4& model = transform()->localToWorldMatrix();
    for (int i = 0; i < mesh->subMeshCount(); ++i) {
        const Material* m = SlotMaterial(i);
        if (m) out.push_back({mesh.get(), i, m, {model, Vector4(1.0f)}});
    }
}

}  // namespace engine
