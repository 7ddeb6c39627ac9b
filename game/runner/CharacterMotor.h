#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/Game.h"

namespace game {

// Moves a character through physics: drives its body's velocity toward a direction or a point and
// turns it to face where it goes. Inactive (frozen) until Activate(true).
class CharacterMotor : public Component {
public:
    Vector3 currentSpeed{0.0f};
    float DistanceToTarget = 0.0f;

    Rigidbody* rb() const { return rb_.get(); }
    CapsuleCollider* col() const { return col_.get(); }

    void Move(Vector3 input, float speed, float speedRotation);
    bool MoveTo(Vector3 destination, float speed, float speedRotation, float stopDistance);
    void Activate(bool activate);

    void Awake() override;

private:
    Ref<Rigidbody> rb_;
    Ref<CapsuleCollider> col_;
};

}  // namespace game
