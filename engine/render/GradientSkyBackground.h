#pragma once
#include "engine/core/Component.h"
#include "engine/render/Gradient.h"

namespace engine {

// On a camera's object: the camera clears to this gradient instead of a flat colour, time 0 at
// the bottom edge of the picture and 1 at the top.
class GradientSkyBackground : public Component {
public:
    Gradient gradient{Color::FromBytes(214, 240, 255), Color::FromBytes(72, 160, 240)};
};

}  // namespace engine
