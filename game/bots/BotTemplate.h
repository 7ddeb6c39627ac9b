#pragma once
#include "engine/core/Prefab.h"
#include "game/foundation/Game.h"

namespace game {

struct BotsConfig;
class TransportCatalogue;

// The bot as the spawner copies it: one root tagged "Bot" with its follower, one trigger capsule
// (no rigid body: it moves on rails), the stack, the controller and the state machine; a character
// with six colour slots, the crown and the name label; the four vehicles (on foot, boat, flyer,
// car) as inactive children, each with its cash point and its TransportStatsView.
class BotTemplate {
public:
    static constexpr const char* botTag = "Bot";

    // Every copy draws its own pace from the configuration's speed range.
    static Prefab Make(const TransportCatalogue& transports, const BotsConfig& config);
};

}  // namespace game
