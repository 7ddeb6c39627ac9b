#pragma once
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"

namespace game {

class StackCash;

// A knocked-off bill in flight: flung up and aside under physics, then homing on the player,
// faster and faster, until it hands the bill it carries to the player's pile.
class ScatteredAndTakeMoney : public engine::MonoBehaviour {
public:
    // Metres above the target's origin where the bill arrives, and how near counts as there.
    static constexpr float kArrivalLift = 1.0f;
    static constexpr float kArrivalDistance = 0.2f;
    static constexpr float kSpinSpeed = 45.0f;  // degrees per second about its own vertical

    // The player's transform, given by the spawner.
    Ref<Transform> Target;
    Ref<engine::Rigidbody> body;
    Prefab Boom;
    float Power = 1.0f;
    float PowerUp = 1.0f;
    float Speed = 1.0f;
    float TimerTake = 0.5f;
    Ref<Transform> Money;
    Ref<StackCash> PlayerStack;
    float acceleration = 8.0f;
    bool disableComponents = false;
    float distance = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
