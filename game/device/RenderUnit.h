#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/foundation/Game.h"

namespace game {

// One rig of the model render manager: a camera that draws a model copy into its own texture.
class RenderUnit : public Component {
public:
    Ref<Camera> renderCamera;

    Camera* RenderCamera() const { return renderCamera.get(); }
    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return renderTexture_; }
    GameObject* RenderModel() const { return renderModel_.get(); }
    // The unit's height slot under the manager's parent (0 at the bottom).
    int slot() const { return slot_; }

    void Initialize(std::shared_ptr<engine::RenderTexture> renderTexture, GameObject* renderModel);
    void ToggleRender(bool active);

private:
    friend class ModelRenderManager;
    std::shared_ptr<engine::RenderTexture> renderTexture_;
    Ref<GameObject> renderModel_;
    int slot_ = 0;
};

}  // namespace game
