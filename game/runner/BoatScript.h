#pragma once
#include "engine/core/Ref.h"
#include "game/runner/Vehicle.h"

namespace game {

class SplineVehicle;

// The player's boat: moves the player (its parent) straight along its heading on the water,
// turned by dragging.
class BoatScript : public Vehicle {
public:
    // Steering: hundredths of a degree of yaw per pixel dragged.
    float sensetive = 0.1f;
    // Told when the boat is left, for the camera's return.
    Ref<SplineVehicle> splineVehicle;
    float startRotationY = 0.0f;
    Vector3 startMousePosition{0.0f};
    Ref<Transform> parent;

    void Movement() override;
    void SetTranspor(const Transport& transport, StackCash* stackCash = nullptr) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
