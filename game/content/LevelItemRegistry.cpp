/*
 * Keeps the item types in one shared list, searched by exact name, which LevelFile uses to
 * validate items.
 */
#include "game/content/LevelItemRegistry.h"

#include "engine/spline/Spline.h"

namespace game {

Vector3 LevelItemContext::PointAt(float at, float offset) const {
    return track.Evaluate(at).Offset({offset, 0.0f});
}

Quaternion LevelItemContext::RotationAt(float at) const {
    return track.Evaluate(at).rotation();
}

// The list is created on first use, so registration works even during static initialisation.
std::vector<LevelItemType>& LevelItemRegistry::types() {
    static std::vector<LevelItemType> list;
    return list;
}

void LevelItemRegistry::Register(LevelItemType type) {
    for (auto& t : types())
        if (t.name == type.name) {
            t = std::move(type);
            return;
        }
    // Growing the list can move its entries, so pointers from an earlier Find may not survive a
    // new registration.
    types().push_back(std::move(type));
}

const LevelItemType* LevelItemRegistry::Find(const std::string& name) {
    for (auto& t : types())
        if (t.name == name) return &t;
    return nullptr;
}

const std::vector<LevelItemType>& LevelItemRegistry::All() {
    return types();
}

}  // namespace game
