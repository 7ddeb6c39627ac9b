/*
 * Swings a hand sideways and watches the pointer until one drag is long enough to show that the
 * player can steer. Awake hides the object unless the first level plays and no drag was
 * remembered; Done stores that flag, while the end of the game only hides the hand.
 */
#include "game/hud/SteerHint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/EventManager.h"

namespace game {

void SteerHint::Awake() {
    auto* levels = LevelManager::Instance();
    const bool firstLevel = levels && levels->PlayingLevelIndex() == LevelManager::FIRST_LEVEL;
    if (!firstLevel || PlayerPrefs::GetInt(kDoneKey, 0) == 1) gameObject()->SetActive(false);
}

void SteerHint::Start() {
    EventManager::OnEndGame.Subscribe(
        Action<EndGameStatus>::Tied(this, [this](EndGameStatus) { gameObject()->SetActive(false); }));
}

void SteerHint::Update() {
    time_ += Time::deltaTime();
    if (hand) {
        // With a period of 1.6 s the hand is at +swing after 0.4 s and at -swing after 1.2 s.
        const float phase = time_ / period * 2.0f * Mathf::PI;
        hand->SetAnchoredPosition({swing * std::sin(phase), hand->anchoredPosition().y});
    }
    // A finger held from the tap that started the run counts from where it is now.
    if (!Input::GetPointer()) {
        tracking_ = false;
        return;
    }
    const Vector2 at = Input::pointer().position;
    if (!tracking_) {
        tracking_ = true;
        pressAt_ = at;
        return;
    }
    // Straight distance from the press in any direction: 0.03 of a 1080 pixel width asks for 32.4
    // pixels.
    if (glm::length(at - pressAt_) >= dragFraction * static_cast<float>(Screen::width())) Done();
}

void SteerHint::Done() {
    PlayerPrefs::SetInt(kDoneKey, 1);
    gameObject()->SetActive(false);
}

}  // namespace game
