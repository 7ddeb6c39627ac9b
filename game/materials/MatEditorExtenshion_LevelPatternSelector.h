#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game::MatEditor {

// Chooses the level's pattern on its first frame: the forced one, or one of the supported ones.
class MatEditorExtenshion_LevelPatternSelector : public engine::Component {
public:
    std::vector<int> supportedPatternsIndexes;
    int forcePatternIndex = -1;

    void Start() override;
};

}  // namespace game::MatEditor
