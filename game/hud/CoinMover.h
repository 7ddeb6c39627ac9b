#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Game.h"

namespace game {

// A coin icon flying to the coin counter; on arrival it adds its share of the reward to the
// balance and goes back to the pool "CoinsPool".
class CoinMover : public Component {
public:
    static constexpr const char* kPool = "CoinsPool";

    // Canvas units per second: about half a second across the screen. 0 or less arrives at once.
    float speed = 4000.0f;
    Vector3 endPosition{0.0f};
    Ref<RectTransform> rectTransform;
    int countReward = 0;

    void MoveAt(Vector3 endPosition, int countReward);
    bool flying() const { return flying_; }
    // Adds the reward now and returns the coin to the pool.
    void Arrive();

    void Update() override;

private:
    bool flying_ = false;
};

}  // namespace game
