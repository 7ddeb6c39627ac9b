/*
 * Keeps a renderer in the 3D pass while it is enabled, and picks its material for a slot.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

void Renderer::OnEnable() {
    // A nonzero handle means already added.
    if (!sceneHandle_) sceneHandle_ = Engine::Current().Module<SceneRenderer>().Add(this);
}

void Renderer::OnDisable() {
    if (auto* r = Engine::Current().FindModule<SceneRenderer>()) r->Remove(this, sceneHandle_);
    sceneHandle_ = 0;
}

const Material* Renderer::SlotMaterial(int slot) const {
    if (sharedMaterials.empty()) return nullptr;
    // With two materials, slot 5 gives index 1 and slot -3 gives 0.
    size_t i = std::min(static_cast<size_t>(slot < 0 ? 0 : slot), sharedMaterials.size() - 1);
    return sharedMaterials[i].get();
}

}  // namespace engine
