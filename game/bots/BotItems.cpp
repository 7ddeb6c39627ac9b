/*
 * Registers the level item that places bots, with its field rules, a check and a builder. The
 * check compares the item with the bot configuration and the track's length; the builder creates a
 * BotSpawner under the level root and fills it from the item and the shared configurations. The
 * spawner does the lining up itself once it starts.
 */
#include "game/bots/BotItems.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/bots/BotSpawner.h"
#include "game/bots/BotTemplate.h"
#include "game/config/BotsConfig.h"
#include "game/config/RunnerConfig.h"
#include "game/content/LevelItemRegistry.h"

namespace game {
namespace {

void BuildBotSpawner(const LevelItemContext& c) {
    const BotsConfig& config = BotsConfig::Shared();
    auto* go = GameObject::Create("BotSpawner", c.levelRoot);
    auto* spawner = go->AddComponent<BotSpawner>();
    spawner->botsColoristics = config.colours;
    spawner->botTemplate = BotTemplate::Make(RunnerConfig::Shared().transports, config);
    spawner->count = c.item.Integer("count");
    // An absent optional field falls back to the value the component was constructed with.
    spawner->startPosition = c.item.Number("startPosition", spawner->startPosition);
    spawner->distance = c.item.Number("distance", spawner->distance);
    spawner->offset = c.item.Number("offset", spawner->offset);
}

std::optional<LevelError> CheckBotSpawner(const LevelData& level, const LevelItem& item) {
    // The first item passes and each further one fails, so the error points at the surplus item.
    if (level.ItemsOfType("botSpawner").front() != &item)
        return LevelError{{}, item.path, "a level has one botSpawner"};
    const size_t sets = BotsConfig::Shared().colours.BotsColoristicsMaterials.size();
    const int count = item.Integer("count");
    if (count > static_cast<int>(sets))
        return LevelError{{},
                          item.path + ".count",
                          std::to_string(count) + " bots but " + std::to_string(sets) +
                              " colour sets in config/bots.json: every bot needs a look of its own"};
    // Five bots with the defaults end at 0.01 + 0.04 * 4 = 0.17. The fallbacks repeat the initial
    // values in BotSpawner and must change with them. The max keeps a count of 0 from giving a
    // negative step.
    const float last = item.Number("startPosition", 0.01f) +
                       item.Number("distance", 0.04f) * static_cast<float>(std::max(count - 1, 0));
    if (last >= 1.0f)
        return LevelError{{}, item.path + ".distance", "puts the last bot past the end of the track"};
    return std::nullopt;
}

}  // namespace

void RegisterBotItems() {
    using K = FieldRule::Kind;
    LevelItemRegistry::Register({"botSpawner",
                                 {{"count", {K::Count, true, {}}},
                                  {"startPosition", {K::Fraction, false, {}}},
                                  {"distance", {K::Fraction, false, {}}},
                                  {"offset", {K::Number, false, {}}}},
                                 BuildBotSpawner,
                                 CheckBotSpawner});
}

}  // namespace game
