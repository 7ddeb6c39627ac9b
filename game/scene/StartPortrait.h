#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/foundation/Game.h"

namespace game {

// On the start menu: the player's character, drawn once per run of the app into a picture by a
// model render unit and shown in the image of its object. Without a GL context (headless) the
// image stays hidden.
class StartPortrait : public Component {
public:
    static constexpr int kSize = 256;  // pixels of the picture

    void Start() override;
};

}  // namespace game
