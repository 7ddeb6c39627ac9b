#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/routine/Routine.h"
#include "game/foundation/Game.h"

namespace game {

class StackCash;

// A bill flung off a racer and the prices it pays, as texts that rise and fade over it.
class ShowMoney : public engine::MonoBehaviour {
public:
    // Seconds a shown bill and a price text last.
    static constexpr float kLifetime = 1.0f;

    std::vector<Ref<Transform>> pointsSpawn;
    Ref<GameObject> money;
    float positionY = 0.0f;
    // The price texts: canvas pixels at the label's reference distance, and their colour.
    float textSize = 70.0f;
    Color textColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
    Ref<StackCash> stackCash;
    int indexPointSpawn = 0;
    bool isMoving = false;
    Vector3 dir{0.0f};

    void ActivateMoney();
    // A text " <price>" that drifts up and fades for a second.
    void DeleteMoney(int price);
    engine::Routine DeactivateMoney();

    void Update() override;

private:
    Vector3 SpawnPoint() const;
};

}  // namespace game
