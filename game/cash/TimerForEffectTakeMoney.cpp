/*
 * Counts down the particle effect's duration and destroys the object when it runs out.
 */
#include "game/cash/TimerForEffectTakeMoney.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void TimerForEffectTakeMoney::Start() {
    // With no effect the timer starts at 0, so the first frame of nonzero length removes the
    // object.
    timer = Effect ? Effect->duration : 0.0f;
}

void TimerForEffectTakeMoney::Update() {
    timer -= Time::deltaTime();
    if (timer < 0.0f) Object::Destroy(gameObject());
}

}  // namespace game
