/*
 * Throws a knocked-off bill into the air, then homes it in on Target and gives its Money to the
 * player's stack. Physics moves it while TimerTake runs down; from then on Update sets the
 * position itself, until arrival ends the object.
 */
#include "game/cash/ScatteredAndTakeMoney.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/cash/StackCash.h"

namespace game {

void ScatteredAndTakeMoney::Start() {
    const int a = Random::Range(-3, 3);
    const int b = Random::Range(-3, 3);
    if (body) body->AddForce({Power * static_cast<float>(a), PowerUp, Power * static_cast<float>(b)});
}

void ScatteredAndTakeMoney::Update() {
    const float dt = Time::deltaTime();
    transform()->Rotate({0.0f, kSpinSpeed * dt, 0.0f});
    TimerTake -= dt;
    // Without a Target the bill stays under physics, even with the time used up.
    if (TimerTake >= 0.0f || !Target) return;
    if (!disableComponents) {
        // Done once, on the first homing frame: gravity and collisions would otherwise work
        // against the positions set from here on.
        disableComponents = true;
        if (body) {
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
        }
        if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    }
    const Vector3 arrival = Target->position() + Vector3(0.0f, kArrivalLift, 0.0f);
    const Vector3 at = Vec3::MoveTowards(transform()->position(), arrival, Speed * dt);
    transform()->SetPosition(at);
    distance = Vec3::Distance(at, arrival);
    Speed += acceleration * dt;
    if (distance > kArrivalDistance) return;
    if (Boom) Object::Instantiate(Boom)->transform()->SetPosition(at);
    Object::Destroy(gameObject());
    if (PlayerStack && Money) PlayerStack->AddMoney(Money.get());
    if (Money)
        if (auto* r = Money->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true))
            r->SetEnabled(true);
}

}  // namespace game
