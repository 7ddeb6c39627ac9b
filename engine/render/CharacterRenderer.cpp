/*
 * Emits one draw per body part, posed by its bone's world matrix times the part's offset, skipping
 * parts lacking bone, mesh or material.
 */
#include "engine/render/CharacterRenderer.h"

namespace engine {

void CharacterRenderer::CollectDraws(std::vector<DrawItem>& out) const {
    for (const Part& p : parts) {
        Transform* bone = p.bone.get();
        const Material* m = SlotMaterial(static_cast<int>(p.slot));
        if (!bone || !p.mesh || !m) continue;
        out.push_back({p.mesh.get(), 0, m, {bone->localToWorldMatrix() * p.offset, Vector4(1.0f)}});
    }
}

}  // namespace engine
