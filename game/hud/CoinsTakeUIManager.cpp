/*
 * Turns a reward into pooled coins that carry shares of it, and remembers them so that the scene's
 * unloading listener can pay out those still on their way. Where no coin can fly (a count below 1,
 * no camera, a template without CoinMover) the amount goes straight to the balance.
 */
#include "game/hud/CoinsTakeUIManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "game/flow/CoinsManager.h"
#include "game/hud/CoinMover.h"

namespace game {

void CoinsTakeUIManager::AwakeSingletone() {
    unloading_ = SceneManager::AddUnloadingListener([this](const Scene&) { CreditCoinsInFlight(); });
}

float CoinsTakeUIManager::Scale() const {
    if (!canvasScaler) return 1.0f;
    return canvasScaler->ComputeScaleFactor(
        Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

void CoinsTakeUIManager::GetManyCoinsInScreen(Vector2 spawnPosition, int countReward, int count,
                                              float radius) {
    if (count < 1) {
        if (auto* coins = CoinsManager::Instance()) coins->AddCoins(countReward);
        return;
    }
    const int share = countReward / count;
    // The offsets are drawn per axis, so the coins fill a square around the point, not a circle.
    const float reach = radius * Scale();
    for (int i = 0; i < count; ++i) {
        const float rx = Random::Range(-reach, reach);
        const float ry = Random::Range(-reach, reach);
        // The last coin takes the remainder, which keeps the sum exact: 25 over 10 coins gives
        // nine of 2 and one of 7.
        const int reward = i + 1 < count ? share : countReward - share * (count - 1);
        Launch(Vector3(spawnPosition.x + rx, spawnPosition.y + ry, 0.0f), reward);
    }
}

void CoinsTakeUIManager::OnTakeOneCoinInWorld(Vector3 worldPosition) {
    Camera* camera = Camera::main();
    if (!camera) {
        if (auto* coins = CoinsManager::Instance()) coins->AddCoins(1);
        return;
    }
    // Under the canvas world units are pixels, so the screen point is where the coin goes.
    const Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    Launch(Vector3(screen.x, screen.y, 0.0f), 1);
}

CoinMover* CoinsTakeUIManager::Launch(Vector3 screenPoint, int reward) {
    GameObject* coin =
        ObjectPool::Get(CoinMover::kPool).Take(coinTemplate, parent ? parent->transform() : nullptr);
    auto* mover = coin ? coin->GetComponent<CoinMover>() : nullptr;
    if (!mover) {
        Debug::LogError("CoinsTakeUIManager: the coin template makes no CoinMover; the coin's " +
                            std::to_string(reward) + " go to the balance at once",
                        this);
        if (coin) ObjectPool::Get(CoinMover::kPool).Return(coin);
        if (auto* coins = CoinsManager::Instance()) coins->AddCoins(reward);
        return nullptr;
    }
    coin->SetActive(true);
    coin->transform()->SetPosition(screenPoint);
    // The target is read once, at launch. Without toPoint the coin is already at its end and
    // arrives on its next Update.
    const Vector3 end = toPoint ? toPoint->transform()->position() : screenPoint;
    mover->MoveAt(end, reward);
    // Landed coins are dropped here, at the next launch. A reused mover is flying again by now, so
    // its old entry can stay beside the new one; Arrive still pays it once.
    std::erase_if(flying_, [](const Ref<CoinMover>& m) { return !m || !m->flying(); });
    flying_.emplace_back(mover);
    return mover;
}

void CoinsTakeUIManager::CreditCoinsInFlight() {
    // Taken out first, so a coin launched while Arrive runs goes into the member, not into the
    // vector being walked.
    auto flying = std::move(flying_);
    flying_.clear();
    for (auto& mover : flying)
        if (mover) mover->Arrive();
}

}  // namespace game
