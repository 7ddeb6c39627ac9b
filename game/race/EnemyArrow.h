#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/Game.h"
#include "game/race/Arrow.h"

namespace game {

// On a screen-space canvas object stretched over the whole screen: keeps an arrow at the screen's edge for
// every registered rival that is out of view.
class EnemyArrow : public Component {
public:
    Prefab arrowTemplate;
    float borderX = 80.0f;  // pixels kept between a shown arrow and the edges
    float borderY = 80.0f;
    float borderShowX = -10.0f;  // pixels beyond the edges that still count as on screen
    float borderShowY = -10.0f;
    std::vector<Ref<Arrow>> arrows;

    Arrow* AddArrow(Transform* target, Transform* player, Color color);

    // After the cameras moved in their own late ticks.
    void LateUpdate() override;

private:
    void Place(Arrow& arrow, Vector2 pixels);

    Ref<engine::Canvas> canvas_;  // the canvas above, looked up once
};

}  // namespace game
