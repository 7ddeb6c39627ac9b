/*
 * Fills one shared object, the configuration first and the level templates after it. The JSON
 * files of the levels directory are put in name order, then each is loaded and wrapped as a prefab
 * around its level data. A level that fails to load is logged and keeps an empty slot, and the
 * front slot is filled before startLevel is taken from it.
 */
#include "game/scene/GameContent.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Debug.h"
#include "game/config/RunnerConfig.h"
#include "game/content/ConfigReader.h"
#include "game/content/LevelFile.h"
#include "game/scene/LevelBuilder.h"
#include "game/scene/LevelItems.h"

namespace game {

std::shared_ptr<const GameContent> GameContent::Load() {
    RegisterLevelItems();
    RunnerConfig::Reload();  // the transports and the runner's tuning, which level checks read
    auto content = std::make_shared<GameContent>();
    content->data->Apply(ConfigReader::LoadConfigFile("data"), ContentPath("config/data.json"));
    content->art->Apply(ConfigReader::LoadConfigFile("art"), ContentPath("config/art.json"));
    content->overrides->Apply(ConfigReader::LoadConfigFile("overrides"),
                              ContentPath("config/overrides.json"));
    content->coins->Apply(ConfigReader::LoadConfigFile("coins"), ContentPath("config/coins.json"));
    content->patterns = MatEditor::MaterialPatterns::FromJson(ConfigReader::LoadConfigFile("patterns"),
                                                              ContentPath("config/patterns.json"));

    std::vector<std::string> files;
    std::error_code ec;
    // With the error code passed in, a directory that cannot be opened gives an empty range, so
    // the loop is skipped.
    for (auto& entry : std::filesystem::directory_iterator(ContentPath("levels"), ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    if (ec) Debug::LogError(ContentPath("levels") + ": cannot be listed (" + ec.message() + ")");
    // The order is by characters, not numbers: level_10 comes before level_2 but after level_02,
    // so the numbers need leading zeros.
    std::sort(files.begin(), files.end());  // level_00 is the start level, then in name order

    for (auto& file : files) {
        auto result = LevelFile::Load(file);
        if (!result) {
            Debug::LogError("Level " + result.error->message() + "; this level is left out");
            // The empty slot keeps the indexes of the later levels unchanged.
            content->levels.emplace_back();
            continue;
        }
        content->levels.push_back(
            LevelBuilder::MakePrefab(std::make_shared<LevelData>(std::move(*result.level))));
    }
    if (content->levels.empty() || !content->levels.front()) {
        Debug::LogError("No start level could be read; a plain straight track stands in");
        auto fallback = LevelBuilder::MakePrefab(std::make_shared<LevelData>(LevelBuilder::FallbackLevel()));
        // With no files the fallback is added; with a broken first one it replaces only that slot.
        if (content->levels.empty())
            content->levels.push_back(fallback);
        else
            content->levels.front() = fallback;
    }
    content->startLevel = content->levels.front();
    return content;
}

}  // namespace game
