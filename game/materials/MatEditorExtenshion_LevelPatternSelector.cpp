/*
 * Settles on one pattern index, forced or drawn at random, and makes it the global one. Both kinds
 * pass the same check against the material store, and a failure is logged and leaves the global
 * pattern as it was.
 */
#include "game/materials/MatEditorExtenshion_LevelPatternSelector.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/materials/MaterialSelector.h"

namespace game::MatEditor {

void MatEditorExtenshion_LevelPatternSelector::Start() {
    int index = forcePatternIndex;
    // Zero is a valid forced pattern; only a negative value, such as the default -1, leads to the
    // random draw.
    if (index < 0) {
        if (supportedPatternsIndexes.empty()) {
            Debug::LogError("Invalid pattern index: the level supports no pattern", this);
            return;
        }
        int pick = engine::Random::Range(0, static_cast<int>(supportedPatternsIndexes.size()));
        index = supportedPatternsIndexes[static_cast<size_t>(pick)];
    }
    // A negative pick is as unsupported as one past the store's patterns.
    if (!MaterialSelector::SupportPatternIndex(index)) {
        Debug::LogError("Invalid pattern index", this);
        return;
    }
    MaterialSelector::ChangeGlobalIndex(index, false);
}

}  // namespace game::MatEditor
