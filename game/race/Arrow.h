#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/foundation/Game.h"

namespace game {

// An arrow at the screen's edge pointing at a rival out of view.
class Arrow : public Component {
public:
    static constexpr float kMaxMeasure = 40.0f;  // world units: far rivals point like near ones

    Ref<Image> image;
    Ref<Transform> target;
    Ref<Transform> player;
    Ref<Camera> camera;

    Transform* Target() const { return target.get(); }
    Transform* Player() const { return player.get(); }

    void Init(Transform* target, Transform* player, Color color);
    void SetActiveArrow(bool value);
    Vector3 Direction() const;
    // The target's point (at most 40 units from the player) in screen pixels. A point behind the
    // camera is turned back to its own side and pushed past the screen's edge, since it cannot be
    // on screen.
    Vector3 ScreenPosition() const;
    // Where the rival itself is on the screen (z < 0: behind the camera).
    Vector3 TargetScreenPosition() const;
    // Turns the arrow along the player-to-target bearing as the screen shows it.
    void Rotation();
};

}  // namespace game
