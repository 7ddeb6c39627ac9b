#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/spline/SplineFollower.h"
#include "game/foundation/Game.h"

namespace game {

class Level;
class ReviveMenu;
class StackCash;
struct RunnerConfig;

// What the player builder made that the rest of the scene wires to.
struct PlayerParts {
    GameObject* root = nullptr;
    engine::SplineFollower* follower = nullptr;
    StackCash* stack = nullptr;
};

// The player's racer as scene 0 holds it, and the camera's rig: one root ("Player") with the
// follower, the controllers, the stack, the finish hook and a "Player" trigger; the character with
// its crown and the four vehicles as children, only the runner active; the camera cart on the
// track and the camera's anchors.
class PlayerBuilder {
public:
    // Builds the player at the level's start, the cart beside it, and hands the camera (which gets
    // its CameraController here) its targets, placed where it will follow from.
    static PlayerParts Build(const RunnerConfig& config, const Level& level, Transform* camera,
                             ReviveMenu* reviveMenu);
    // The player character's six slot materials.
    static std::vector<std::shared_ptr<Material>> Colours();
};

}  // namespace game
