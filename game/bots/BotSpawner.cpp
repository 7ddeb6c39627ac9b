/*
 * Builds the level's bots from a template in a single pass, one frame after Start. Each turn of
 * the loop poses and initialises a bot, gives it a randomly drawn colour set, activates it on the
 * track and links it to the player with a rival arrow. The running percent and the pool of unused
 * colour sets are shared between the turns. Template, colours, count and spacing must be set
 * before Start, which copies the colours and the start position.
 */
#include "game/bots/BotSpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/CharacterRenderer.h"
#include "engine/rx/Observable.h"
#include "game/cash/StackCash.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/race/EnemyArrow.h"
#include "game/runner/PlayerController.h"

namespace game {

namespace {
// The body's slot in a colour set (pants, head, body, hands, boots, wrists): the arrow's colour.
constexpr size_t kBodySlot = 2;

struct Pose {
    Vector3 position;
    Quaternion rotation;
};
// The arrows live over the gameplay menu, which is closed while the bots line up.
EnemyArrow* RivalArrows() {
    // Passing true includes inactive objects, without which the closed menu's arrows would not be
    // found.
    for (Transform* root : engine::Engine::Current().world().roots())
        if (auto* arrows = root->gameObject()->GetComponentInChildren<EnemyArrow>(true)) return arrows;
    return nullptr;
}

}  // namespace

void BotSpawner::Start() {
    FillColourSets();
    delta = startPosition;
    Observable::TimerFrame(1).TakeUntilDestroy(gameObject()).Subscribe([this] { Spawn(); });
}

// Flattens each set into slot order; kBodySlot and the renderer's material slots depend on this
// order.
void BotSpawner::FillColourSets() {
    for (auto& set : botsColoristics.BotsColoristicsMaterials)
        botsColoristicsMaterials.push_back({set.Pants, set.Head, set.Body, set.Hands, set.Boots, set.Wrists});
}

// Draws without putting back, so no look repeats until the pool is empty; then the pool is filled
// again. Returns an empty set when no looks are configured, and Spawn then leaves the template's
// material on the bot.
std::vector<std::shared_ptr<Material>> BotSpawner::TakeColourSet() {
    if (botsColoristicsMaterials.empty()) {
        if (botsColoristics.BotsColoristicsMaterials.empty()) return {};
        // More bots than looks: looks repeat from here on rather than failing the level.
        if (!refillLogged_)
            Debug::LogError("BotSpawner: " + std::to_string(count) + " bots but " +
                                std::to_string(botsColoristics.BotsColoristicsMaterials.size()) +
                                " colour sets; the sets are used again",
                            this);
        refillLogged_ = true;
        FillColourSets();
    }
    // The upper bound is exclusive: with 3 sets left the index is 0, 1 or 2.
    const int k = Random::Range(0, static_cast<int>(botsColoristicsMaterials.size()));
    auto set = std::move(botsColoristicsMaterials[static_cast<size_t>(k)]);
    botsColoristicsMaterials.erase(botsColoristicsMaterials.begin() + k);
    return set;
}

VehicleSetter* BotSpawner::SpawnOne(float percent, float sideOffset) {
    // Posed before its colliders exist, so nothing on the line-up touches the bot where it was built.
    Pose pose{transform()->position(), transform()->rotation()};
    // Without a level or spline the bot stands at the spawner's own pose.
    if (Level* level = Level::Instance(); level && level->Spline()) {
        engine::SplineSample at = level->Spline()->Evaluate(percent);
        pose = {at.Offset({sideOffset, 0.0f}), at.rotation()};
    }
    // Wraps the template's build so that the pose is applied inside it, before Instantiate returns
    // the copy.
    Prefab posed{botTemplate.name, [this, pose](Transform* parent) {
                     GameObject* bot = botTemplate.build(parent);
                     if (bot) bot->transform()->SetPositionAndRotation(pose.position, pose.rotation);
                     return bot;
                 }};
    GameObject* copy = Object::Instantiate(posed, transform());
    auto* bot = copy ? copy->GetComponent<VehicleSetter>() : nullptr;
    if (!bot) {
        Debug::LogError("BotSpawner: the bot template has no VehicleSetter", this);
        return nullptr;
    }
    if (auto* stack = copy->GetComponent<StackCash>(); stack && GameManager::InstanceIsNotNull())
        stack->Configure(*GameManager::Instance()->dataInstaller);
    bot->Init();
    return bot;
}

void BotSpawner::Spawn() {
    if (!botTemplate) {
        if (count > 0) Debug::LogError("BotSpawner: no bot template; no bots", this);
        return;
    }
    auto* arrows = RivalArrows();
    PlayerController* player = engine::Engine::Current().world().FindObjectOfType<PlayerController>();
    float side = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Starting from 0, the sides run 1, -1, 1, ..., so the first bot stands at +offset.
        side = side == 1.0f ? -1.0f : 1.0f;
        VehicleSetter* bot = SpawnOne(delta, offset * side);
        // A template without a VehicleSetter would fail for each further bot too, so the line-up
        // ends here.
        if (!bot) return;
        auto colours = TakeColourSet();
        // A set that does not fill the renderer's slots exactly is not applied.
        if (auto* look = bot->gameObject()->GetComponentInChildren<engine::CharacterRenderer>(true);
            look && colours.size() == engine::CharacterRenderer::kSlotCount)
            look->sharedMaterials = colours;
        // Gets the same percent and side offset as the pose, so the bot is activated where it
        // already stands.
        bot->ActivateBot(delta, offset * side);
        // With the default spacing the bots stand at 0.01, 0.05, 0.09 and so on.
        delta += distance;
        bots.emplace_back(bot);
        if (arrows && player && colours.size() > kBodySlot && colours[kBodySlot])
            arrows->AddArrow(bot->transform(), player->transform(), colours[kBodySlot]->color);
    }
}

}  // namespace game
