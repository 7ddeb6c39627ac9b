/*
 * Each contact with a cash holder after the race start draws a random number that sends the bot's
 * side steering around the cash or into it. A decision to avoid also starts a timer that turns the
 * steering back to the cash.
 */
#include "game/bots/AvoidCashOnChance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EventManager.h"

namespace game {

namespace {
constexpr float kAvoidFor = 2.0f;
}  // namespace

void AvoidCashOnChance::Start() {
    splineSidesMoving = gameObject()->GetComponent<SplineSidesMoving>();
    EventManager::OnStartGame.Subscribe({this, &AvoidCashOnChance::OnStartGame}, 0);
}

void AvoidCashOnChance::OnTriggerEnter(engine::Collider& other) {
    if (!isStart || !splineSidesMoving || !other.gameObject()->CompareTag(bunchHolderTag)) return;
    GameManager* manager = GameManager::Instance();
    const float takeChance =
        manager && manager->dataInstaller ? manager->dataInstaller->BotTakeChance() : 0.0f;
    // With a chance of 0.7 a draw of 0.8 avoids and 0.5 takes; without a manager the chance is 0,
    // so any draw above 0 avoids.
    if (Random::value() > takeChance) {
        AvoidTimer();
        if (!isAvoiding) {
            isAvoiding = true;
            splineSidesMoving->AvoidCash();
        }
    } else if (isAvoiding) {
        isAvoiding = false;
        splineSidesMoving->TakeCash();
    }
}

void AvoidCashOnChance::AvoidTimer() {
    // Dropping the pending timer restarts the wait: decisions at 0 s and 1.5 s end the avoiding at
    // 3.5 s.
    waitingStopAvoid.Dispose();
    waitingStopAvoid = Observable::Timer(kAvoidFor).TakeUntilDisable(gameObject()).Subscribe([this] {
        isAvoiding = false;
        if (splineSidesMoving) splineSidesMoving->TakeCash();
    });
}

}  // namespace game
