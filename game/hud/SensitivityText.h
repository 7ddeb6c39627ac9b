#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// Shows the slider's value x 200 as a whole number of at least two digits ("06", "100", "1,250").
class SensitivityText : public Component {
public:
    Ref<Slider> slider;
    Ref<TextLabel> text;

    void Update() override;

    // Rounded, at least two digits, thousands grouped with ',' whatever the machine's locale.
    static std::string Format(float value);
};

}  // namespace game
