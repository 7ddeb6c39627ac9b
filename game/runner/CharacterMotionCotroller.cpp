/*
 * Turns pointer drags into an offset for the mover. The running drag lives in delta and the
 * finished ones in offset; Update adds the two, clamps the sum sideways and passes it on scaled.
 */
#include "game/runner/CharacterMotionCotroller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/runner/SplineCharacterMover.h"

namespace game {

void CharacterMotionCotroller::Awake() {
    splineMover = Ref(gameObject()->GetComponent<SplineCharacterMover>());
    delta = Vector3(0.0f);
    finalPos = Vector3(0.0f);
}

void CharacterMotionCotroller::SetActive(bool value) {
    isActive = value;
    // Measuring starts afresh here, so pointer movement made while inactive does not count.
    if (value) startPos = Input::pointerPosition();
}

void CharacterMotionCotroller::BorderVector(Vector3& v) const {
    v.x = std::clamp(v.x, -borderX, borderX);
}

void CharacterMotionCotroller::Update() {
    if (!isActive) return;
    // One pointer for mouse and touch; a finger taking over from another is a new press.
    if (Input::GetPointerDown()) startPos = Vector3(Input::pointer().pressPosition, 0.0f);
    // The release frame is measured too, so the drag's last movement reaches offset.
    if (Input::GetPointer() || Input::GetPointerUp()) delta = Input::pointerPosition() - startPos;
    if (Input::GetPointerUp()) {
        offset += delta;
        BorderVector(offset);
        delta = Vector3(0.0f);
    }
    finalPos = offset + delta;
    BorderVector(finalPos);
    // At the border this gives 100 * 0.05 / 10 = 0.5 units to either side.
    if (splineMover) splineMover->SetOffset({finalPos.x * sensetive / 10.0f, finalPos.y * sensetive / 10.0f});
}

}  // namespace game
