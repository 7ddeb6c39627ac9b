/*
 * Start takes two copies of the renderer's material list, one to overwrite and one to restore
 * from. Both swaps write the working list back whole, and they do nothing until Start has found a
 * renderer.
 */
#include "game/visuals/TransparentMaterial.h"

#include "engine/core/GameObject.h"

namespace game {

void TransparentMaterial::Start() {
    meshRender = Ref(gameObject()->GetComponent<MeshRenderer>());
    if (!meshRender) return;
    materials = meshRender->sharedMaterials;
    defaultMaterial = materials;
}

void TransparentMaterial::SetTransparentMaterial() {
    if (!meshRender || !transparentMaterial) return;
    for (auto& m : materials) m = transparentMaterial;
    meshRender->sharedMaterials = materials;
}

void TransparentMaterial::SetDefaultMaterial() {
    if (!meshRender) return;
    for (size_t i = 0; i < materials.size() && i < defaultMaterial.size(); ++i)
        materials[i] = defaultMaterial[i];
    meshRender->sharedMaterials = materials;
}

}  // namespace game
