/*
 * Moves a launched coin in a straight line until the rest of the way fits in one frame's step,
 * then pays out and pools it. Update idles until MoveAt has set the target.
 */
#include "game/hud/CoinMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/ObjectPool.h"
#include "game/flow/CoinsManager.h"
#include "game/sound/GameSounds.h"

namespace game {

void CoinMover::MoveAt(Vector3 end, int reward) {
    countReward = reward;
    endPosition = Vector3(end.x, end.y, 0.0f);
    rectTransform = Ref<RectTransform>(gameObject()->GetComponent<RectTransform>());
    flying_ = true;
}

void CoinMover::Update() {
    if (!flying_) return;
    const Vector3 d = endPosition - transform()->position();
    // Under the canvas world units are pixels: the speed in canvas units scales with the screen.
    const float step = speed * transform()->lossyScale().x * Time::deltaTime();
    // With a step of 0 or more, a zero distance fails this test, so normalize never gets a zero
    // vector.
    if (speed > 0.0f && glm::length(d) > step) {
        transform()->SetPosition(transform()->position() + glm::normalize(d) * step);
        return;
    }
    Arrive();
}

void CoinMover::Arrive() {
    if (!flying_) return;
    // Cleared before paying, so a second Arrive cannot credit the reward twice.
    flying_ = false;
    if (auto* coins = CoinsManager::Instance()) coins->AddCoins(countReward);
    GameSounds::Play(Sound::Coins, 0.4f);
    ObjectPool::Get(kPool).Return(gameObject());
}

}  // namespace game
