#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/spline/Spline.h"
#include "game/content/LevelFile.h"

namespace game {

// What an item builder gets: the level's root, its track and the item as the file gave it.
struct LevelItemContext {
    Transform* levelRoot;
    const engine::Spline& track;
    const LevelData& level;
    const LevelItem& item;

    // The point `offset` units to the right of the centre line at `at` (a fraction of the track),
    // and the rotation that looks along the track there.
    Vector3 PointAt(float at, float offset) const;
    Quaternion RotationAt(float at) const;
};

// Builders of level items by type. The subsystems that own an item (the cash stack, the gates,
// the finish...) register theirs; a type without one is only drawn as a marker.
class LevelItemBuilders {
public:
    using Builder = std::function<void(const LevelItemContext&)>;

    static void Register(const std::string& type, Builder builder);
    static const Builder* Find(const std::string& type);

private:
    static std::vector<std::pair<std::string, Builder>>& builders();
};

}  // namespace game
