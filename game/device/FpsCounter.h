#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// Shows the rate of the current frame in the label on its object, ten times a second.
class FpsCounter : public Component {
public:
    Ref<TextLabel> text;

    // Frames per second of one frame, to the nearest whole number; 0 for a frame of no length.
    static int FramesPerSecond(float frameSeconds);

    void Start() override;
};

}  // namespace game
