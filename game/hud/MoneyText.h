#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// The coin balance, shown as it wakes and at every change.
class MoneyText : public Component {
public:
    Ref<TextLabel> text;

    void Awake() override;

private:
    void Write();
};

}  // namespace game
