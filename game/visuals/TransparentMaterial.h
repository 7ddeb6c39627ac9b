#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/Game.h"

namespace game {

// Swaps every material slot of its mesh renderer for one see-through material and back.
class TransparentMaterial : public Component {
public:
    std::shared_ptr<Material> transparentMaterial;
    Ref<MeshRenderer> meshRender;
    std::vector<std::shared_ptr<Material>> defaultMaterial;
    std::vector<std::shared_ptr<Material>> materials;

    void Start() override;
    void SetTransparentMaterial();
    void SetDefaultMaterial();
};

}  // namespace game
