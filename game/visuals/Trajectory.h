#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/foundation/Game.h"

namespace game {

// A dotted arc of 11 markers from (-Width, 0) over (0, Height) to (Width, 0) in its object's space,
// with an optional object that travels along it, slower near the top.
class Trajectory : public Component {
public:
    Prefab TrajectoryObjectTemplate;
    float Height = 0.0f;
    float Width = 0.0f;
    float Speed = 1.0f;
    bool Visible = true;
    Ref<Transform> MovingObject;
    std::int32_t _currentIndex = -1;
    std::vector<Ref<Transform>> points;

    static constexpr int kMarkers = 11;

    // Where marker i of n sits, in the trajectory object's space.
    static Vector3 MarkerPosition(int i, int n, float width, float height);

    void Start() override;
    void Update() override;
    // One step of the moving object per frame.
    void TranslateObject();
};

}  // namespace game
