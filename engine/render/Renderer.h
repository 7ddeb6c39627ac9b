#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/VertexLayout.h"

namespace engine {

// One thing to draw: a submesh with a material at a pose and tint.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    VertexLayout::Instance instance;
};

// Base of everything the 3D pass draws. `sharedMaterials` are the material slots (submesh i uses
// slot i, the last slot serves any submesh beyond the list); `enabled` hides it. It is drawn by
// every camera whose culling mask holds its object's layer.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
    }
    void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterials.assign(1, std::move(m)); }
    // The concrete type, as labels name it ("MeshRenderer", ...).
    virtual const char* typeName() const = 0;
    // Appends what this renderer shows now.
    virtual void CollectDraws(std::vector<DrawItem>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    const Material* SlotMaterial(int slot) const;

private:
    std::uint64_t sceneHandle_ = 0;  // from SceneRenderer::Add while it is in the 3D pass
};

}  // namespace engine
