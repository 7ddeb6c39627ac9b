#pragma once
// Level templates as they are stored in content/levels/*.json:
// {
//   "name": "Harbour",
//   "track": { "points": [[0,0,0], [0,0,40], ...], "closed": false, "width": 7 },
//   "ground": { "color": "#8fd16a", "height": -0.3 },
//   "water":  { "color": "#38a8e8", "height": -1.2 },
//   "items": [ { "type": "bills", "at": 0.05, "offset": -1.5, "count": 10 }, ... ],
//   "expect": { "greedy": "win", "boat": "drowned" }
// }
// `at`, `from` and `to` are fractions of the track length (0 = start, 1 = end); `offset` is a sideways
// distance from the centre line in world units (positive to the right when running forward).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/foundation/Game.h"

namespace game {

struct LevelTrack {
    std::vector<engine::Vector3> points;
    bool closed = false;
    float width = 7.0f;
};

struct LevelSurface {
    engine::Color color;
    float height = 0.0f;
};

// One typed thing placed on the level; its own fields stay in `fields` for the builder of its kind.
struct LevelItem {
    std::string type;
    nlohmann::json fields;
    std::string path;  // where it stands in the file, for messages: "$.items[3]"

    float Number(const std::string& key, float fallback = 0.0f) const;
    int Integer(const std::string& key, int fallback = 0) const;
    std::string Text(const std::string& key, const std::string& fallback = {}) const;
};

// What a pilot policy playing the level is promised to come to.
struct LevelPromise {
    enum class Result { Win, Drowned };
    std::string policy;  // a `--pilot` name; LevelFile does not know them, the checkers that do test it
    Result result = Result::Win;
    std::string path;  // "$.expect.boat", for messages
};

struct LevelData {
    std::string name;
    std::string file;
    LevelTrack track;
    LevelSurface ground{engine::Color::FromBytes(143, 209, 106), -0.3f};
    LevelSurface water{engine::Color::FromBytes(56, 168, 232), -1.2f};
    std::vector<LevelItem> items;
    // The material patterns the level may wear (one is drawn at random), or the one it always wears.
    std::vector<int> supportedPatternsIndexes{0};
    int forcePatternIndex = -1;
    std::vector<LevelPromise> expect;

    std::vector<const LevelItem*> ItemsOfType(const std::string& type) const;
};

struct LevelError {
    std::string file;
    std::string path;  // JSON path of the offending value, "$" for the whole document
    std::string reason;
    std::string message() const { return file + ": " + path + ": " + reason; }
};

struct LevelLoadResult {
    std::optional<LevelData> level;
    std::optional<LevelError> error;
    explicit operator bool() const { return level.has_value(); }
};

// What a level may hold. A level designer never comes near these; they keep what the checker
// passes buildable in bounded time and memory.
struct LevelLimits {
    static constexpr int kMaxTrackPoints = 1000;
    static constexpr double kMaxTrackLength = 10000.0;  // world units along the control points
    static constexpr double kMaxCoordinate = 100000.0;  // of a point, an offset, a height, a spacing
    static constexpr int kMaxItems = 1000;
    static constexpr int kMaxCount = 1000;        // of one item: its bills, a gate's value, its bots
    static constexpr int kMaxTotalCount = 20000;  // the counts of every item together
};

class LevelFile {
public:
    // Items are checked against the types in LevelItemRegistry, so the subsystems register theirs first.
    // Never throws; a file that breaks the format or the limits gives the error.
    static LevelLoadResult Parse(const std::string& text, const std::string& fileName);
    // The file at `path`: a regular file of at most engine::kContentFileMaxBytes.
    static LevelLoadResult Load(const std::string& path);
    // "Harbour: 12 track points (open, 640 m), 37 items" for a good level.
    static std::string Summary(const LevelData& level);
};

}  // namespace game
