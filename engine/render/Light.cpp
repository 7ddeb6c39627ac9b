/*
 * Registers the light with the SceneRenderer while enabled; disabling skips the removal when no
 * such module exists.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

void Light::OnEnable() {
    Engine::Current().Module<SceneRenderer>().Add(this);
}

void Light::OnDisable() {
    if (auto* r = Engine::Current().FindModule<SceneRenderer>()) r->Remove(this);
}

}  // namespace engine
