/*
 * Moves a bill to its place on a pile, at once or by a glide, and turns it to its parent's
 * heading. Both overloads of MoveToTarget feed Glide, which takes one step per frame until
 * arrival; the one with a Transform then starts ResetRotation. Glide and turn keep separate
 * subscriptions, so both can run together, and disabling the bill ends them.
 */
#include "game/cash/ObjectMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cash/StackCash.h"

namespace game {

namespace {
constexpr float kArrivalDistance = 0.1f;
constexpr float kTurnRate = 10.0f;         // fraction of the remaining turn per second
constexpr float kTurnDoneDegrees = 1e-3f;  // closer than this counts as facing the goal
}  // namespace

void ObjectMovement::TeleportTotarget(Transform* target, Vector3 offset, std::function<void()> callback) {
    Transform* self = transform();
    self->SetPosition(target->position() + offset);
    Transform* parent = self->parent();
    self->SetRotation(parent ? parent->rotation() : Quat::identity);
    if (callback) callback();
}

void ObjectMovement::MoveToTarget(Transform* target, Vector3 offset, std::function<void()> callback) {
    // If the target is destroyed on the way, the goal becomes the bill's own position, so the
    // glide arrives at once and the callback still runs.
    Ref<Transform> goal(target);
    Glide([this, goal, offset] { return goal ? goal->position() + offset : transform()->position(); },
          [this, callback] {
              ResetRotation(transform()->parent());
              if (callback) callback();
          });
}

void ObjectMovement::MoveToTarget(Vector3 target, std::function<void()> callback) {
    Glide([target] { return target; }, std::move(callback));
}

void ObjectMovement::Glide(std::function<Vector3()> goal, std::function<void()> arrived) {
    // A new glide replaces the one under way, whose callback then never runs.
    moveToTarget.Dispose();
    moveToTarget =
        engine::Observable::EveryUpdate()
            .TakeUntilDisable(gameObject())
            .Subscribe([this, goal = std::move(goal), arrived = std::move(arrived)] {
                Transform* self = transform();
                Vector3 to = goal();
                self->SetPosition(Vec3::MoveTowards(self->position(), to, speed * Time::deltaTime()));
                if (Vec3::Distance(self->position(), to) >= kArrivalDistance) return;
                // Ended before the callback, so a glide begun there is not cut off by this one.
                moveToTarget.Dispose();
                if (arrived) arrived();
            });
}

void ObjectMovement::ResetRotation(Transform* parent) {
    if (!parent) return;
    rotationForward.Dispose();
    Ref<Transform> watched(parent);
    rotationForward =
        engine::Observable::EveryUpdate().TakeUntilDisable(gameObject()).Subscribe([this, watched] {
            if (!watched) {
                rotationForward.Dispose();
                return;
            }
            Quaternion goal = Quat::LookRotation(watched->forward(), Vec3::up);
            // At 60 frames a second each step covers 10 / 60, a sixth, of the turn still left; the
            // steps keep shrinking, hence the stop at kTurnDoneDegrees.
            Quaternion turned = Quat::Slerp(transform()->rotation(), goal, Time::deltaTime() * kTurnRate);
            transform()->SetRotation(turned);
            if (Quat::Angle(turned, goal) < kTurnDoneDegrees) rotationForward.Dispose();
        });
}

void ObjectMovement::RemoveThis() {
    if (stackCash) stackCash->RemoveMoney(this);
}

}  // namespace game
