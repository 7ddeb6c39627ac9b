#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/spline/SplineFollower.h"
#include "game/foundation/Game.h"

namespace game {

class CharacterMotionCotroller;

// Carries a character along a spline with its follower and shifts it sideways by the offset its
// CharacterMotionCotroller computes from drags.
class SplineCharacterMover : public Component {
public:
    Vector2 startOffset{0.0f};
    bool freezeY = true;
    Ref<SplineFollower> follower;
    bool splineInit = false;
    Vector2 tempOffset{0.0f};
    Ref<Spline> spline;
    Subscription rotate;
    Ref<CharacterMotionCotroller> character;
    bool isActive = true;

    void SetOffset(Vector2 offset);
    void SetSpline(Spline* value);
    void ActivateMove(bool activate);
    void SetSpeed(float speed);

    void Awake() override;
    void Start() override;
};

}  // namespace game
