#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/render/GradientSkyBackground.h"
#include "game/foundation/Game.h"

namespace game::MatEditor {

// Switches the camera's gradient sky with the pattern, for the patterns that have a gradient.
class MatEditorExtenshion_CameraGradient : public engine::Component {
public:
    std::vector<engine::Gradient> gradientPatterns;
    Ref<engine::GradientSkyBackground> gradCam;

    void ChangeGrad(int selIndex);
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game::MatEditor
