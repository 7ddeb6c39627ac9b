/*
 * Hands the configured gradient to the sky background component on waking, if the object has one.
 */
#include "game/visuals/GradientSky.h"

#include "engine/core/GameObject.h"

namespace game {

void GradientSky::Awake() {
    gradientSkyBackground = Ref(gameObject()->GetComponent<GradientSkyBackground>());
    if (gradientSkyBackground) gradientSkyBackground->gradient = gradient;
}

}  // namespace game
