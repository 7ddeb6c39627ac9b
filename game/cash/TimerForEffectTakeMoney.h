#pragma once
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"

namespace game {

// A one-shot effect that removes its object once its particle effect has run.
class TimerForEffectTakeMoney : public engine::MonoBehaviour {
public:
    Ref<engine::ParticleSystem> Effect;
    float timer = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
