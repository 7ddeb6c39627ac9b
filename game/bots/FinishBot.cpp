/*
 * Ends a bot's race at its first contact with the finish trigger. The start event supplies the
 * time from which the result is measured; the contact stores the result, shuts down the bot's
 * other components and hands its transform to Finish.
 */
#include "game/bots/FinishBot.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/bots/InteractionController.h"
#include "game/bots/SplineSidesMoving.h"
#include "game/bots/TransportStateChanger.h"
#include "game/bots/VehicleSetter.h"
#include "game/cash/StackCash.h"
#include "game/foundation/EventManager.h"
#include "game/race/Finish.h"
#include "game/race/FinishPlayer.h"
#include "game/runner/FollowObject.h"

namespace game {

void FinishBot::Start() {
    EventManager::OnStartGame.Subscribe(Action<>::Tied(this, [this] {
        // Only the first start event counts, so a repeated one cannot shorten the measured time.
        if (!startedAt_) startedAt_ = Time::time();
    }));
}

void FinishBot::GoToFinishPoint() {
    if (Finish* finish = Finish::Instance()) finish->GoToFinishPoint(transform());
}

void FinishBot::OnTriggerEnter(engine::Collider& other) {
    // Further finish contacts are ignored, which keeps the first time and claims one finish point
    // per bot.
    if (isFinished_ || !other.CompareTag(FinishPlayer::finishTag)) return;
    isFinished_ = true;
    // A start at 3 s and contact at 45.5 s give 42.5; with no start event the clock counts from 0.
    finishTime_ = Time::time() - startedAt_.value_or(0.0f);
    GameObject* bot = gameObject();
    if (auto* stack = bot->GetComponent<StackCash>()) stack->DisableStackCash();
    if (auto* states = bot->GetComponent<TransportStateChanger>()) states->DisableCurrentState();
    if (auto* interaction = bot->GetComponent<InteractionController>()) interaction->SetActive(false);
    if (auto* sides = bot->GetComponent<SplineSidesMoving>()) sides->DisableSplineFollower();
    auto* setter = bot->GetComponent<VehicleSetter>();
    if (setter) setter->DisableVehicleSetter();
    // Called after the follower and setter are disabled, so that they do not pull against the
    // glide.
    GoToFinishPoint();
    if (setter && setter->Animator()) setter->Animator()->SetBool(AnimatorParameters::Dancing, true);
}

}  // namespace game
