/*
 * Turns the runner's states into animator parameters and, once the race has started, copies the
 * position and rotation of mainObj to the model. Flags hold until cleared, so JumpInWater, Run and
 * Driving also clear the flags they take over from.
 */
#include "game/runner/FollowObject.h"

#include "engine/core/Transform.h"
#include "game/foundation/EventManager.h"

namespace game {

using P = AnimatorParameters;

void FollowObject::Start() {
    EventManager::OnStartGame.Subscribe({this, &FollowObject::Init});
}

void FollowObject::Init() {
    isStarted_ = true;
    if (_animator) _animator->SetBool(P::Run, true);
}

void FollowObject::JumpInWater() {
    if (!_animator) return;
    _animator->SetBool(P::Jump, true);
    _animator->SetBool(P::Run, false);
}

void FollowObject::Run() {
    if (!_animator) return;
    _animator->SetBool(P::Jump, false);
    _animator->SetBool(P::Driving, false);
    _animator->SetBool(P::Run, true);
}

void FollowObject::Driving() {
    if (!_animator) return;
    _animator->SetBool(P::Run, false);
    _animator->SetBool(P::Driving, true);
}

void FollowObject::Dancing() {
    if (_animator) _animator->SetTrigger(P::Dancing);
}

void FollowObject::Drown() {
    if (_animator) _animator->SetBool(P::Drown, true);
}

// Run leaves the Drown flag alone, so it is cleared here first.
void FollowObject::Revive() {
    if (_animator) _animator->SetBool(P::Drown, false);
    Run();
}

void FollowObject::Update() {
    if (!isStarted_ || !mainObj) return;
    Transform* model = transform();
    Vector3 to = mainObj->position();
    // The model keeps its own height, so a rise or dip of mainObj does not lift or sink it.
    model->SetPositionAndRotation({to.x, model->position().y, to.z}, mainObj->rotation());
}

}  // namespace game
