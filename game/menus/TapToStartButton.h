#pragma once
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/ui/PointerEvents.h"
#include "game/foundation/Game.h"

namespace game {

// Starts the run: closes the start menu, opens the gameplay menu and raises OnStartGame once
// the start delay (counted from the button's first frame) has passed.
class TapToStartButton : public Component, public IPointerDownHandler {
public:
    bool destroyScript = false;
    bool onPointerDown = true;
    float delayStart = 0.3f;

    void OnClick();
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;

private:
    Subscription delayDecrement;
};

}  // namespace game
