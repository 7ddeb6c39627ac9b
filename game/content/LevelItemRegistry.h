#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "game/content/LevelFile.h"

namespace engine {
class Spline;
}

namespace game {

// What a field of an item, or of the level itself, may hold.
struct FieldRule {
    enum class Kind { Fraction, Number, PositiveNumber, Count, Text, Boolean, List, Object } kind;
    bool required = false;
    std::vector<std::string> choices;  // for Text: the allowed values, empty for any
    // What a wrong value is told, where the kind's own words would say too little; empty for those.
    std::string expected;
};

using ItemSchema = std::vector<std::pair<std::string, FieldRule>>;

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

// One kind of level item: its name in the file, the fields it takes, how it is built, and what it
// needs of the rest of the level to be playable.
struct LevelItemType {
    std::string name;
    ItemSchema schema;
    // Builds the item into the level (every registered type has one).
    std::function<void(const LevelItemContext&)> build;
    // Checks that need the whole level (the track, other items); the loader and --check-level share
    // them. Nothing when the item is playable.
    std::function<std::optional<LevelError>(const LevelData&, const LevelItem&)> check;
};

// The item types the level format knows. Each subsystem that owns a kind of item registers it from
// its own registration function; game/scene calls them all before any level is read.
class LevelItemRegistry {
public:
    // A second registration of a name replaces the first, keeping its place in the order.
    static void Register(LevelItemType type);
    static const LevelItemType* Find(const std::string& name);
    // In registration order, which is the order error messages list them in.
    static const std::vector<LevelItemType>& All();

private:
    static std::vector<LevelItemType>& types();
};

}  // namespace game
