/*
 * Switches a bot between on-foot, car, boat and flyer states. Each change stores the transport,
 * exits the old state and enters the new one, whose Enter tells VehicleSetter which vehicle to
 * show. Track and car states leave the movement to the spline follower, while boat and flyer move
 * the transform themselves, the boat in Update and the flyer in a per-frame subscription. Awake
 * builds the states, so it must run before the first change.
 */
#include "game/bots/TransportStateChanger.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/bots/VehicleSetter.h"
#include "game/cash/StackCash.h"

namespace game {

namespace {
// Within this of the flight height the climb ends; at or below it the glide lands.
constexpr float kHeightMargin = 0.5f;
}  // namespace

void TrackState::Enter() {
    if (VehicleSetter* setter = enemyController->GetVehicleSetter()) setter->EnableTrack();
}

void CarState::Enter() {
    if (VehicleSetter* setter = enemyController->GetVehicleSetter()) setter->EnableCar();
}

void BoatState::Enter() {
    if (VehicleSetter* setter = enemyController->GetVehicleSetter()) setter->EnableBoat();
}

void BoatState::Update() {
    VehicleSetter* setter = enemyController->GetVehicleSetter();
    if (!setter) return;
    Transform* bot = enemyController->transform();
    // The track follower is disabled on the water, so this is what carries the boat on. The
    // heading is read every frame, so the path bends while VehicleSetter's turn is still running.
    bot->SetPosition(bot->position() + bot->forward() * (setter->CurrentSpeed() * engine::Time::deltaTime()));
}

void FlyState::Enter() {
    if (VehicleSetter* setter = enemyController->GetVehicleSetter()) setter->EnableFly();
    StartFlyer();
}

void FlyState::Exit() {
    fly.Dispose();
}

void FlyState::StartFlyer() {
    fly.Dispose();
    VehicleSetter* setter = enemyController->GetVehicleSetter();
    StackCash* stack = enemyController->GetStackCash();
    const auto& transport = enemyController->CurrentTransport();
    if (!setter || !stack || !transport) return;
    // The glide lasts as long as the pile pays for the flyer: AmountMoney × Interval ÷ price.
    // An empty pile lands at once; a free flyer never comes down.
    const double paidSeconds = static_cast<double>(stack->AmountMoney()) * stack->Interval();
    // With AmountMoney 100, Interval 0.5 and price 5, paidSeconds is 50 and the rate is 10 × 1.1 ×
    // 5 / 50 = 1.1 units per second. From 9.5 down to the 0.5 margin that takes about 8.2 s, a
    // little less than the 10 s paid for, because of the factor 1.1.
    if (transport->price <= 0)
        declinePerSecond = 0.0f;
    else if (paidSeconds <= 0.0)
        declinePerSecond = std::numeric_limits<float>::infinity();
    else
        declinePerSecond = static_cast<float>(flyHeight * offsetHight * transport->price / paidSeconds);
    GameObject* bot = enemyController->gameObject();
    fly = Observable::EveryUpdate().TakeUntilDisable(bot).Subscribe([this, setter, bot] {
        Transform* t = bot->transform();
        const float speed = setter->CurrentSpeed();
        // The same speed goes forward and up, a climb of 45 degrees. At speed 10 from the ground
        // it reaches 9.5, where the climb ends, in about 0.95 s.
        t->SetPosition(t->position() +
                       (t->forward() * speed + Vector3{0.0f, speed, 0.0f}) * engine::Time::deltaTime());
        if (flyHeight - t->position().y <= kHeightMargin) {
            // The climb is dropped before EndFlyer stores the glide in the same handle, so Exit
            // can stop whichever phase is running.
            fly.Dispose();
            EndFlyer();
        }
    });
}

void FlyState::EndFlyer() {
    VehicleSetter* setter = enemyController->GetVehicleSetter();
    if (!setter) return;
    GameObject* bot = enemyController->gameObject();
    fly = Observable::EveryUpdate().TakeUntilDisable(bot).Subscribe([this, setter, bot] {
        Transform* t = bot->transform();
        const float dt = engine::Time::deltaTime();
        Vector3 p = t->position() + t->forward() * (setter->CurrentSpeed() * dt);
        const float descent = declinePerSecond * dt;
        // An empty pile makes the descent infinite, or NaN on a frame with zero delta time; both
        // fail isfinite and put the bot on the ground.
        p.y = std::isfinite(descent) ? p.y - descent : 0.0f;
        // Once down, the height stays at 0 and the bot keeps moving forward until the state is
        // exited.
        if (p.y <= kHeightMargin) p.y = 0.0f;
        t->SetPosition(p);
    });
}

void TransportStateChanger::Awake() {
    vehicleSetter = gameObject()->GetComponent<VehicleSetter>();
    stackCash = gameObject()->GetComponent<StackCash>();
    InitState();
}

void TransportStateChanger::InitState() {
    // The slot is the enum value, the same index GetState uses.
    states[static_cast<size_t>(TransportType::Track)] =
        std::make_unique<TrackState>(TransportType::Track, this);
    states[static_cast<size_t>(TransportType::Ground)] =
        std::make_unique<CarState>(TransportType::Ground, this);
    states[static_cast<size_t>(TransportType::Water)] =
        std::make_unique<BoatState>(TransportType::Water, this);
    states[static_cast<size_t>(TransportType::Fly)] = std::make_unique<FlyState>(TransportType::Fly, this);
}

void TransportStateChanger::ChangeState(const std::optional<Transport>& transport) {
    MakePoof();
    Enter(transport);
}

void TransportStateChanger::ChangeStateNoPoof(const std::optional<Transport>& transport) {
    Enter(transport);
}

void TransportStateChanger::Enter(const std::optional<Transport>& transport) {
    // Stored before the state is entered, because FlyState reads the price from it in StartFlyer.
    currentTransport = transport;
    ChangeState(GetState(transport ? transport->type : TransportType::Track));
}

void TransportStateChanger::ChangeState(State* newState) {
    // Entering the current state again also exits it first, so a second flyer gate restarts the
    // climb and works out a new glide rate. The pointer is replaced before Enter because Enter can
    // change state again through VehicleSetter's BackOnRoad.
    if (currentState) currentState->Exit();
    currentState = newState;
    if (currentState) currentState->Enter();
}

State* TransportStateChanger::GetState(TransportType stateType) const {
    const auto index = static_cast<size_t>(stateType);
    // A kind outside the array, or a call before InitState, gives null, which leaves the bot with
    // no state.
    return index < states.size() ? states[index].get() : nullptr;
}

void TransportStateChanger::DisableCurrentState() {
    if (!currentState) return;
    currentState->Exit();
    currentState = nullptr;
}

void TransportStateChanger::MakePoof() {
    if (_poof) _poof->Play();
}

void TransportStateChanger::SetBoatTarget(const WaterEntry& boatPoint) {
    // GetTransport reads this point during the change: the boat uses its position and rotation,
    // the flyer only its rotation.
    if (vehicleSetter) vehicleSetter->SetParamsIfBoat(boatPoint);
}

void TransportStateChanger::ChangeState(const Transport& transport) {
    // A bot gliding back into the race after a catch-up drop passes gates untouched.
    if (vehicleSetter && vehicleSetter->isBoost) return;
    // The explicit optional picks the other overload; passing the plain Transport would call this
    // method again without end.
    ChangeState(std::optional<Transport>(transport));
}

void TransportStateChanger::Update() {
    if (currentState) currentState->Update();
}

}  // namespace game
