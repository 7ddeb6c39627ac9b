#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/render/GradientSkyBackground.h"
#include "game/foundation/Game.h"

namespace game {

// Gives the gradient sky background of its object a fixed gradient. For scenes where no pattern
// selector writes the sky.
class GradientSky : public Component {
public:
    Gradient gradient;
    Ref<GradientSkyBackground> gradientSkyBackground;

    void Awake() override;
};

}  // namespace game
