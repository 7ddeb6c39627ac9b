#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"
#include "game/foundation/ValueObservable.h"

namespace game {

// The price of an improvement's next level.
class ImprovementPriceText : public Component {
public:
    bool isFirst = true;
    Ref<TextLabel> text;
    ValueObservable<int>* improvementPrice = nullptr;

    void Awake() override;

private:
    void Write();
};

}  // namespace game
