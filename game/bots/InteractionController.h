#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "game/bots/VehicleSetter.h"
#include "game/foundation/Game.h"

namespace game {

class SplineSidesMoving;
class StackCash;
class TransportStateChanger;
class VehicleSpawner;

// On each bot: the player on foot or in a car rams it; the bot is thrown ahead and aside, stands
// still for a few seconds without its vehicle, and loses its pile, which flies to a player on foot
// and is destroyed by a car.
class InteractionController : public engine::MonoBehaviour, public IHitTaken {
public:
    static constexpr const char* playerTag = "Player";
    static constexpr const char* playerTransportTag = "PlayerTransport";
    // The throw: units ahead, units aside, the peak height and the seconds of each half of the arc.
    static constexpr float kThrowAhead = 15.0f;
    static constexpr float kThrowSide = 3.0f;
    static constexpr float kThrowHeight = 5.0f;
    static constexpr float kHalfArc = 0.5f;
    // Seconds after the hit (and one frame) until the bot can be hit again.
    static constexpr float kRecover = 3.0f;

    Ref<SplineSidesMoving> _sidesMoving;
    Ref<StackCash> _stackCash;
    Ref<VehicleSetter> vehicleSetter;
    Ref<TransportStateChanger> transportStateChanger;
    Ref<engine::ParticleSystem> _poof;
    float _hitPower = 0.0f;
    Ref<engine::CapsuleCollider> capsuleCollider;

    void SetActive(bool value) { active = value; }
    bool HitTaken() const override { return hitTaken; }

    // Throws the bot; `direction` +1 to its right, -1 to its left.
    void TakeHit(int direction);
    engine::Routine Timer();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The hitter's pile and vehicle switcher behind a contact, or null for what cannot hit.
    StackCash* HitterStack(engine::Collider& other, VehicleSpawner*& spawner) const;
    bool Hittable() const;

    bool active = true;
    bool hitTaken = false;
};

}  // namespace game
