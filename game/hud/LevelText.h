#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// The "LEVEL n" caption of the level that plays, in the current language. Written as it wakes
// (so a menu opened mid-frame never shows the label's first text) and at every language change.
class LevelText : public Component {
public:
    Ref<TextLabel> text;

    void Awake() override;
    void OnDestroy() override;

private:
    void Write();
};

}  // namespace game
