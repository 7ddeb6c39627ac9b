#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/Game.h"

namespace game {

class SplineCharacterMover;

// Sideways drag steering for a SplineCharacterMover: each drag is measured from where it began
// and joins the offset when the pointer lifts, within a border of `borderX` pixels.
class CharacterMotionCotroller : public Component {
public:
    float sensetive = 0.05f;  // world units per 10 pixels
    float borderX = 100.0f;   // pixels
    Ref<SplineCharacterMover> splineMover;
    Vector3 startPos{0.0f};
    Vector3 offset{0.0f};
    Vector3 delta{0.0f};
    Vector3 finalPos{0.0f};
    bool isActive = true;

    void SetActive(bool value);
    void BorderVector(Vector3& v) const;

    void Awake() override;
    void Update() override;
};

}  // namespace game
