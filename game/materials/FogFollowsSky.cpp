/*
 * Recolours the scene's fog from the sky gradient's value at 0 whenever the selector raises a
 * change.
 */
#include "game/materials/FogFollowsSky.h"

#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"
#include "game/materials/MaterialSelector.h"

namespace game::MatEditor {

void FogFollowsSky::Follow(MaterialSelector& selector, engine::GradientSkyBackground* sky) {
    sky_ = Ref(sky);
    selector.OnSelectedIndexChangeHandler.Subscribe({this, &FogFollowsSky::Match}, -1);
}

void FogFollowsSky::Match(int) {
    // With no live sky the fog keeps its last colour.
    if (sky_)
        engine::Engine::Current().Module<engine::SceneRenderer>().fogColor = sky_->gradient.Evaluate(0.0f);
}

}  // namespace game::MatEditor
