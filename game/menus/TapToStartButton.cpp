#include "game/menus/TapToStartButton.h"

#include "engine/core/Time.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Extensions.h"
#include "game/menus/GUIManager.h"
#include "game/menus/GameplayMenu.h"
#include "game/menus/StartGameMenu.h"

namespace game {

void TapToStartButton::Start() {
    // Tied to this component, not its object: with destroyScript the component goes after the
    // first tap while its object stays.
    delayDecrement = Observable::EveryUpdate().TakeUntilDestroy(this).Subscribe([this] {
        delayStart -= Time::deltaTime();
        if (delayStart < 0.0f) {
            delayStart = 0.0f;
            delayDecrement.Dispose();
        }
    });
}

void TapToStartButton::OnPointerDown(PointerEventData&) {
    if (onPointerDown) OnClick();
}

void TapToStartButton::OnClick() {
    Menus::GUIManager::Close<StartGameMenu>();
    Menus::GUIManager::Open<GameplayMenu>(false);
    // Not tied to the button: the run starts even if the button is gone by then. A scene load
    // ends it, so a reload right after the tap does not start the next run.
    Observable::Timer(Extensions::sec(delayStart)).Subscribe([] { EventManager::OnStartGame.Invoke(); });
    if (destroyScript) Destroy(this);
}

}  // namespace game
