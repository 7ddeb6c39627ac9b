/*
 * Places level items relative to the track, and keeps one program-wide list of builders by type
 * name, which Register fills and Find searches.
 */
#include "game/scene/LevelItemBuilders.h"

namespace game {

Vector3 LevelItemContext::PointAt(float at, float offset) const {
    return track.Evaluate(at).Offset({offset, 0.0f});
}

Quaternion LevelItemContext::RotationAt(float at) const {
    return track.Evaluate(at).rotation();
}

std::vector<std::pair<std::string, LevelItemBuilders::Builder>>& LevelItemBuilders::builders() {
    static std::vector<std::pair<std::string, Builder>> list;
    return list;
}

void LevelItemBuilders::Register(const std::string& type, Builder builder) {
    for (auto& [t, b] : builders())
        if (t == type) {
            b = std::move(builder);
            return;
        }
    builders().emplace_back(type, std::move(builder));
}

// Null when the type is not registered. The result points into the vector, so registering a
// further new type can invalidate it.
const LevelItemBuilders::Builder* LevelItemBuilders::Find(const std::string& type) {
    for (auto& [t, b] : builders())
        if (t == type) return &b;
    return nullptr;
}

}  // namespace game
