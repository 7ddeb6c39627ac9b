/*
 * Shares ownership of its texture but only refers to the model; toggling switches the whole
 * object, camera and model included.
 */
#include "game/device/RenderUnit.h"

#include "engine/core/GameObject.h"

namespace game {

void RenderUnit::Initialize(std::shared_ptr<engine::RenderTexture> renderTexture, GameObject* renderModel) {
    renderTexture_ = std::move(renderTexture);
    renderModel_ = Ref(renderModel);
}

void RenderUnit::ToggleRender(bool active) {
    gameObject()->SetActive(active);
}

}  // namespace game
