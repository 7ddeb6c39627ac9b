/*
 * Passes spline, sideways offset and speed on to the character's follower, and switches the
 * following and the drag controller on or off together; SetSpline must come before ActivateMove.
 */
#include "game/runner/SplineCharacterMover.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/runner/CharacterMotionCotroller.h"

namespace game {

void SplineCharacterMover::Awake() {
    follower = Ref(gameObject()->GetComponent<SplineFollower>());
    character = Ref(gameObject()->GetComponent<CharacterMotionCotroller>());
}

void SplineCharacterMover::Start() {
    // Replaces an offset set before the first frame.
    if (follower) follower->SetMotionOffset(startOffset);
}

void SplineCharacterMover::SetOffset(Vector2 offset) {
    tempOffset = {offset.x, freezeY ? startOffset.y : offset.y};
    if (follower) follower->SetMotionOffset(tempOffset);
}

void SplineCharacterMover::SetSpline(Spline* value) {
    if (follower) follower->SetSpline(value);
    splineInit = true;
    spline = Ref(value);
}

void SplineCharacterMover::ActivateMove(bool activate) {
    // Without a spline the call changes nothing, not even isActive.
    if (!splineInit || !follower || !spline) return;
    isActive = activate;
    follower->Rebuild();
    follower->SetSpline(spline.get());
    follower->follow = activate;
    // The nearest point is searched over the whole spline, 0 to 1, when switching off as well as
    // on.
    follower->SetPercent(spline->Project(transform()->position(), 0.0, 1.0));
    if (character) character->SetActive(activate);
}

void SplineCharacterMover::SetSpeed(float speed) {
    if (follower) follower->followSpeed = std::max(0.0f, speed);
}

}  // namespace game
