#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/GradientSkyBackground.h"
#include "game/foundation/Game.h"

namespace game::MatEditor {

class MaterialSelector;

// Keeps the scene's fog the colour at the bottom of the camera's sky as the pattern changes, so the
// far water melts into the horizon.
class FogFollowsSky : public engine::Component {
public:
    // Follows the selector's changes from now on, after the camera's gradient has changed (it
    // subscribes at priority 0 as it wakes).
    void Follow(MaterialSelector& selector, engine::GradientSkyBackground* sky);

private:
    void Match(int pattern);

    Ref<engine::GradientSkyBackground> sky_;
};

}  // namespace game::MatEditor
