/*
 * Checks a level in two stages, first its file while loading and then what playing it demands, and
 * turns the outcome into a printed line and an exit code.
 */
#include "app/LevelCheck.h"

#include <cstdio>

#include "game/pilot/PilotPolicy.h"
#include "game/scene/LevelItems.h"

namespace app {

std::optional<game::LevelError> CheckPlayableLevel(const game::LevelData& level) {
    if (auto race = game::CheckRaceLevel(level)) return race;
    for (const auto& promise : level.expect) {
        // A null policy means the name is unknown; the first such promise ends the check.
        if (game::PilotPolicy::Make(promise.policy)) continue;
        std::string names;
        for (auto& n : game::PilotPolicy::Names()) names += (names.empty() ? "" : ", ") + n;
        return game::LevelError{level.file, promise.path,
                                "unknown pilot \"" + promise.policy + "\" (known: " + names + ")"};
    }
    return std::nullopt;
}

int CheckLevel(const std::string& file) {
    game::RegisterLevelItems();
    auto result = game::LevelFile::Load(file);
    if (result)
        if (auto error = CheckPlayableLevel(*result.level)) {
            // Names the file as the caller gave it, whichever of the playability checks failed.
            error->file = file;
            result.error = error;
        }
    if (result.error) {
        std::fprintf(stderr, "%s\n", result.error->message().c_str());
        return 1;
    }
    std::printf("%s\n", game::LevelFile::Summary(*result.level).c_str());
    return 0;
}

}  // namespace app
