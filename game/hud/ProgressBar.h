#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// The level's progress: the numbers of this level and the next at the ends, and a fill that
// follows `target` (the player, set by whoever builds it) along the level's track every frame.
class ProgressBar : public Component {
public:
    Ref<Image> fillImage;
    Ref<TextLabel> currentLevelText;
    Ref<TextLabel> nextLevelText;
    Ref<Transform> target;

    void SetFill(float value);

    void Awake() override;
    void Update() override;
};

}  // namespace game
