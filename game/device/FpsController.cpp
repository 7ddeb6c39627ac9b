/*
 * Passes targetFps on when enabled; changing the field later takes effect through another
 * ApplyTargetFps call.
 */
#include "game/device/FpsController.h"

#include "engine/core/Application.h"

namespace game {

void FpsController::ApplyTargetFps() {
    engine::Application::SetTargetFrameRate(targetFps);
}

void FpsController::OnDisable() {
    engine::Application::SetTargetFrameRate(-1);
}

}  // namespace game
