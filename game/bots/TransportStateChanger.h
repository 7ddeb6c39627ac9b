#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "game/config/Transport.h"
#include "game/foundation/Game.h"
#include "game/runner/IGateBot.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class StackCash;
class TransportStateChanger;
class VehicleSetter;

// One transport kind of a bot's state machine.
class State {
public:
    State(TransportType stateType, TransportStateChanger* enemyController)
        : stateType(stateType), enemyController(enemyController) {}
    virtual ~State() = default;

    TransportType Type() const { return stateType; }

    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;

protected:
    TransportType stateType;
    TransportStateChanger* enemyController;
};

class TrackState final : public State {
public:
    using State::State;
    void Enter() override;
    void Update() override {}
    void Exit() override {}
};

class CarState final : public State {
public:
    using State::State;
    void Enter() override;
    void Update() override {}
    void Exit() override {}
};

// Runs straight along the bot's heading until a road or the end of its cash.
class BoatState final : public State {
public:
    using State::State;
    void Enter() override;
    void Update() override;
    void Exit() override {}
};

// Climbs to flyHeight, then glides down at a slope set by the bot's cash and the flyer's price.
class FlyState final : public State {
public:
    FlyState(TransportType stateType, TransportStateChanger* enemyController)
        : State(stateType, enemyController) {}

    float declinePerSecond = 0.0f;
    const float flyHeight = 10.0f;
    const float offsetHight = 1.1f;
    Subscription fly;

    void Enter() override;
    void Update() override {}
    void Exit() override;

    void StartFlyer();
    void EndFlyer();
};

// A bot's transport state machine: gates and the road hand it a transport, the state of that
// transport's kind puts the bot on the matching vehicle and moves it off the track if need be.
class TransportStateChanger : public engine::MonoBehaviour, public IGateBot {
public:
    Ref<engine::ParticleSystem> _poof;
    std::array<std::unique_ptr<State>, kTransportTypeCount> states;
    State* currentState = nullptr;

    VehicleSetter* GetVehicleSetter() const { return vehicleSetter.get(); }
    StackCash* GetStackCash() const { return stackCash.get(); }
    const std::optional<Transport>& CurrentTransport() const { return currentTransport; }

    void InitState();
    // With the change effect; no transport enters the on-foot state.
    void ChangeState(const std::optional<Transport>& transport = std::nullopt);
    void ChangeStateNoPoof(const std::optional<Transport>& transport = std::nullopt);
    void ChangeState(State* newState);
    State* GetState(TransportType stateType) const;
    void DisableCurrentState();
    void MakePoof();

    // IGateBot: a gate's water entry point goes to the bot controller before the change.
    void SetBoatTarget(const WaterEntry& boatPoint) override;
    void ChangeState(const Transport& transport) override;

    void Awake() override;
    void Update() override;

private:
    void Enter(const std::optional<Transport>& transport);

    Ref<VehicleSetter> vehicleSetter;
    Ref<StackCash> stackCash;
    std::optional<Transport> currentTransport;
};

}  // namespace game
