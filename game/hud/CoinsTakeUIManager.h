#pragma once
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Singleton.h"

namespace game {

class CoinMover;

// Flies coin icons from the pool "CoinsPool" to the coin counter; each adds its share of the reward
// when it arrives. Coins still flying when the scene is left are credited before it goes.
class CoinsTakeUIManager : public Singleton<CoinsTakeUIManager> {
public:
    Prefab coinTemplate;
    Ref<RectTransform> toPoint;
    Ref<RectTransform> parent;
    Ref<CanvasScaler> canvasScaler;

    // `count` coins around the screen point `spawnPosition` (within `radius` canvas units), worth
    // `countReward` together: `countReward` ÷ `count` each (truncated toward zero), the rest on the
    // last. A count below 1 credits the reward at once.
    void GetManyCoinsInScreen(Vector2 spawnPosition, int countReward = 0, int count = 10,
                              float radius = 150.0f);
    // One coin worth 1 from a point of the 3D world.
    void OnTakeOneCoinInWorld(Vector3 worldPosition);
    // Credits every coin still flying and returns it to the pool.
    void CreditCoinsInFlight();

protected:
    void AwakeSingletone() override;

private:
    CoinMover* Launch(Vector3 screenPoint, int reward);
    // Pixels per canvas unit.
    float Scale() const;

    std::vector<Ref<CoinMover>> flying_;
    Connection unloading_;
};

}  // namespace game
