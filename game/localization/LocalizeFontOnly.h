#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// Keeps the label's font on the current language's font; the text is never touched.
class LocalizeFontOnly : public Component {
public:
    Ref<TextLabel> text;

    void UpdateFont();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
