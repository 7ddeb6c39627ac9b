#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// Localizes the text label on its object from the text it had when it woke, and again at every
// change of language. It wakes with its object, so a menu opened in the middle of a frame never
// shows its keys.
class LocalizeText : public Component {
public:
    Ref<TextLabel> text;
    std::string originalText;

    void UpdateText();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
