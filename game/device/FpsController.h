#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/foundation/Game.h"

namespace game {

// Asks for a frame rate while enabled; hands pacing back to the platform when disabled.
class FpsController : public Component {
public:
    std::int32_t targetFps = 60;

    void ApplyTargetFps();
    void OnEnable() override { ApplyTargetFps(); }
    void OnDisable() override;
};

}  // namespace game
