#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"
#include "game/foundation/PrefsValue.h"

namespace game {

// "LEVEL n" of an improvement (a stored level 0 shows as 1), in the current language.
class ImprovementLevelText : public Component {
public:
    bool isFirst = true;
    Ref<TextLabel> text;
    PrefsValue<int>* improvementLevel = nullptr;

    void Awake() override;

private:
    void Write();
};

}  // namespace game
