#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/Game.h"
#include "game/foundation/PrefsValue.h"
#include "game/foundation/ValueObservable.h"

namespace game {

// Buys the next level of an improvement (0 when `isFirst`, else 1). It takes a click only while the
// balance covers the price, and a buy below the price is refused whoever asks for it.
class ImprovementBuyButton : public Component {
public:
    bool isFirst = true;
    std::shared_ptr<Sprite> notActiveSprite;
    std::shared_ptr<Sprite> normalSprite;
    Ref<Button> button;
    Ref<Image> image;
    PrefsValue<int>* improvementLevel = nullptr;
    ValueObservable<int>* improvementPrice = nullptr;

    void Start() override;
    // Whether the level was bought.
    bool BuyClick();
    void UpdateButton();
};

}  // namespace game
