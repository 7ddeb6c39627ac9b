/*
 * Turns a level's JSON into a LevelData, or into one LevelError for the first value found wrong.
 * Build checks the top-level fields against a schema, reads the track, surfaces, patterns,
 * promises and items, and runs the item types' own checks last, when the whole level is filled in.
 * The helpers report trouble by throwing Fail, which FromDocument catches and joins with the file
 * name. Item types come from LevelItemRegistry, so it has to be filled before a level is read.
 */
#include "game/content/LevelFile.h"

#include "game/content/HexColor.h"
#include "game/content/LevelItemRegistry.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/io/JsonDocument.h"

namespace game {
namespace {

using engine::JsonFloat;
using engine::JsonInt;
using nlohmann::json;
using L = LevelLimits;

// Thrown by the helpers below. It does not derive from std::exception, so FromDocument needs a
// catch of its own for it, and it carries no file name because that is added there.
struct Fail {
    std::string path, reason;
};

// Shared by the schema and by Build, which test the field one after the other, so a text and an
// index of 1001 are told the same.
constexpr const char* kForcePatternExpected = "expected a pattern index from 0 to 1000, or -1 for none";

// Twelve digits keep large lengths readable: the stream's default of six would print 1234567 as
// 1.23457e+06.
std::string Text(double v) {
    std::ostringstream out;
    out << std::setprecision(12) << v;
    return out.str();
}

// A number of the document within [min, max] as a float, or the failure.
float Number(const json& v, const std::string& path, double min, double max) {
    auto f = JsonFloat(v);
    if (!f || *f < min || *f > max)
        throw Fail{path, "expected a number from " + Text(min) + " to " + Text(max) +
                             (v.is_number() ? ", got " + v.dump() : "")};
    return *f;
}

// Gives the reason a value does not fit its rule, or nothing when it fits. The type is tested
// before the value is taken, because get<double>() on a text or a list throws a JSON exception,
// which would lose the path of the field.
std::optional<std::string> CheckKind(const json& v, const FieldRule& rule) {
    using K = FieldRule::Kind;
    switch (rule.kind) {
        case K::Fraction:
            if (!v.is_number()) return "expected a number from 0 to 1";
            if (v.get<double>() < 0.0 || v.get<double>() > 1.0)
                return "expected a number from 0 to 1, got " + v.dump();
            return std::nullopt;
        case K::Number:
            if (!v.is_number() || std::fabs(v.get<double>()) > L::kMaxCoordinate)
                return "expected a number from " + Text(-L::kMaxCoordinate) + " to " +
                       Text(L::kMaxCoordinate);
            return std::nullopt;
        case K::PositiveNumber:
            if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() > L::kMaxCoordinate)
                return "expected a number above 0 and at most " + Text(L::kMaxCoordinate);
            return std::nullopt;
        case K::Count:
            // Zero is refused along with negatives: 1 and 1000 pass, 0 and 1001 do not.
            if (auto n = JsonInt(v); !n || *n < 1 || *n > L::kMaxCount)
                return "expected a whole number from 1 to " + std::to_string(L::kMaxCount);
            return std::nullopt;
        case K::Boolean:
            if (!v.is_boolean()) return "expected true or false";
            return std::nullopt;
        case K::List:
            if (!v.is_array()) return "expected a list";
            return std::nullopt;
        case K::Object:
            if (!v.is_object()) return "expected an object";
            return std::nullopt;
        case K::Text:
            if (!v.is_string()) return "expected a text";
            if (!rule.choices.empty()) {
                for (auto& c : rule.choices)
                    if (v.get<std::string>() == c) return std::nullopt;
                std::string list;
                for (auto& c : rule.choices) list += (list.empty() ? "" : ", ") + c;
                return "expected one of " + list + ", got " + v.dump();
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// CheckKind alone decides whether the value fits; rule.expected only replaces the wording of a
// failure.
std::optional<std::string> CheckField(const json& v, const FieldRule& rule) {
    auto why = CheckKind(v, rule);
    if (why && !rule.expected.empty()) return rule.expected;
    return why;
}

// The pointer leads into `obj` and holds only as long as that document does. Null means the key is
// absent; a key written with the value null still gives a pointer.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Every field of `obj` but `skip` named in `schema` and of its kind, the required ones there;
// `unknown` is what a field the schema does not name is told.
void CheckFields(const json& obj, const std::string& path, const ItemSchema& schema,
                 const std::string& unknown, const char* skip = nullptr) {
    // Present keys are checked before absent ones, so a misspelt "trakc" is reported as an unknown
    // key rather than as a missing "track".
    for (auto& [key, value] : obj.items()) {
        if (skip && key == skip) continue;
        const FieldRule* rule = nullptr;
        for (auto& [name, r] : schema)
            if (name == key) rule = &r;
        if (!rule) throw Fail{path + "." + key, unknown};
        if (auto why = CheckField(value, *rule)) throw Fail{path + "." + key, *why};
    }
    for (auto& [name, rule] : schema)
        if (rule.required && !Member(obj, name.c_str())) throw Fail{path + "." + name, "missing"};
}

// The level's own fields; what lies inside them is read below, where one reading needs another.
const ItemSchema& LevelSchema() {
    using K = FieldRule::Kind;
    const std::string surface = "expected an object with \"color\" and \"height\"";
    static const ItemSchema schema = {
        {"name", {K::Text}},
        {"track", {K::Object, true, {}, "expected an object with \"points\""}},
        {"ground", {K::Object, false, {}, surface}},
        {"water", {K::Object, false, {}, surface}},
        {"items", {K::List, false, {}, "expected a list of items"}},
        {"supportedPatternsIndexes", {K::List, false, {}, "expected a list of pattern indexes"}},
        {"forcePatternIndex", {K::Number, false, {}, kForcePatternExpected}},
        {"expect", {K::Object, false, {}, "expected an object of pilot names and \"win\" or \"drowned\""}},
    };
    return schema;
}

engine::Vector3 Point(const json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 3) throw Fail{path, "expected a point [x, y, z]"};
    engine::Vector3 p(0.0f);
    for (int i = 0; i < 3; ++i) {
        const json& c = v[static_cast<size_t>(i)];
        const std::string at = path + "[" + std::to_string(i) + "]";
        // Tested ahead of Number so that a coordinate of the wrong type gets a short message,
        // without the limits.
        if (!c.is_number()) throw Fail{at, "expected a number"};
        p[i] = Number(c, at, -L::kMaxCoordinate, L::kMaxCoordinate);
    }
    return p;
}

engine::Color ParseColor(const json& v, const std::string& path) {
    auto c = v.is_string() ? ParseHexColor(v.get<std::string>()) : std::nullopt;
    if (!c) throw Fail{path, "expected a colour \"#rrggbb\", got " + v.dump()};
    return *c;
}

// Along the control points, in double: summed in float, far points lose the short steps.
double TrackLength(const LevelTrack& track) {
    const auto& p = track.points;
    double length = 0.0;
    auto step = [](engine::Vector3 a, engine::Vector3 b) {
        // The first operand is widened before the subtraction, so the difference itself is taken
        // in double too.
        const double x = double(a.x) - b.x, y = double(a.y) - b.y, z = double(a.z) - b.z;
        return std::sqrt(x * x + y * y + z * z);
    };
    for (size_t i = 1; i < p.size(); ++i) length += step(p[i - 1], p[i]);
    // A closed track also counts the leg back to its start: (0,0,0), (0,0,30), (40,0,30) is 70
    // long when open and 120 when closed.
    if (track.closed && p.size() > 1) length += step(p.back(), p.front());
    return length;
}

void RejectUnknownKeys(const json& obj, const std::string& path, std::initializer_list<const char*> known) {
    for (auto& [key, value] : obj.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) throw Fail{path + "." + key, "unknown key"};
    }
}

// `fallback` is a copy of the level's default surface, and only the keys present overwrite it:
// {"height": -2} keeps the default colour.
LevelSurface Surface(const json& v, const std::string& path, LevelSurface fallback) {
    RejectUnknownKeys(v, path, {"color", "height"});
    if (auto* c = Member(v, "color")) fallback.color = ParseColor(*c, path + ".color");
    if (auto* h = Member(v, "height")) {
        if (!h->is_number()) throw Fail{path + ".height", "expected a number"};
        fallback.height = Number(*h, path + ".height", -L::kMaxCoordinate, L::kMaxCoordinate);
    }
    return fallback;
}

LevelItem Item(const json& v, const std::string& path) {
    if (!v.is_object()) throw Fail{path, "expected an object with a \"type\""};
    auto* type = Member(v, "type");
    if (!type || !type->is_string()) throw Fail{path + ".type", "expected the item type as a text"};
    const LevelItemType* kind = LevelItemRegistry::Find(type->get<std::string>());
    if (!kind) {
        std::string list;
        for (auto& t : LevelItemRegistry::All()) list += (list.empty() ? "" : ", ") + t.name;
        throw Fail{path + ".type",
                   "unknown item type \"" + type->get<std::string>() + "\" (known: " + list + ")"};
    }
    // "type" is skipped because it picks the schema and is already checked above; the item schema
    // need not name it.
    CheckFields(v, path, kind->schema, "unknown field of a " + type->get<std::string>(), "type");
    // The item keeps its own copy of the JSON, so it stays readable after the document is gone.
    return LevelItem{type->get<std::string>(), v, path};
}

LevelTrack Track(const json& track) {
    LevelTrack out;
    RejectUnknownKeys(track, "$.track", {"points", "closed", "width"});
    auto* points = Member(track, "points");
    if (!points) throw Fail{"$.track.points", "missing"};
    if (!points->is_array() || points->size() < 2) throw Fail{"$.track.points", "expected at least 2 points"};
    // Refused by count before any point is converted, so an oversized list costs no further work.
    if (points->size() > static_cast<size_t>(L::kMaxTrackPoints))
        throw Fail{"$.track.points", std::to_string(points->size()) + " points, more than the " +
                                         std::to_string(L::kMaxTrackPoints) + " a track may have"};
    for (size_t i = 0; i < points->size(); ++i) {
        engine::Vector3 p = Point((*points)[i], "$.track.points[" + std::to_string(i) + "]");
        // Only the point directly before is compared: [0,0,0] then [0,0,0.0005] is refused, while
        // a track may pass through an earlier point again later on.
        if (!out.points.empty() && engine::Vec3::Distance(p, out.points.back()) < 1e-3f)
            throw Fail{"$.track.points[" + std::to_string(i) + "]", "repeats the point before it"};
        out.points.push_back(p);
    }
    if (auto* c = Member(track, "closed")) {
        if (!c->is_boolean()) throw Fail{"$.track.closed", "expected true or false"};
        out.closed = c->get<bool>();
    }
    // This and the length test have to follow the reading of "closed": the flag raises the minimum
    // from 2 points to 3 and adds the closing leg to the length.
    if (out.closed && out.points.size() < 3)
        throw Fail{"$.track.points", "a closed track needs at least 3 points"};
    if (double length = TrackLength(out); length > L::kMaxTrackLength)
        throw Fail{"$.track.points", "the track is about " + Text(std::round(length)) +
                                         " m long, more than the " + Text(L::kMaxTrackLength) +
                                         " m a track may be"};
    if (auto* w = Member(track, "width")) {
        // The bounds differ: 0.5 itself is refused, 100 is accepted.
        if (!w->is_number() || w->get<double>() <= 0.5 || w->get<double>() > 100.0)
            throw Fail{"$.track.width", "expected a number above 0.5 and at most 100"};
        out.width = w->get<float>();
    }
    return out;
}

std::vector<int> PatternIndexes(const json& supported) {
    if (supported.empty()) throw Fail{"$.supportedPatternsIndexes", "expected at least one pattern index"};
    std::vector<int> out;
    for (size_t i = 0; i < supported.size(); ++i) {
        auto& v = supported[i];
        // The range is tested as long long before the value is narrowed to int; read straight as
        // an int, 4294967296 would typically wrap to 0 and pass. A number written as 2.0 is not an
        // integer to the parser and is refused.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000)
            throw Fail{"$.supportedPatternsIndexes[" + std::to_string(i) + "]",
                       "expected a pattern index from 0 to 1000"};
        out.push_back(v.get<int>());
    }
    return out;
}

std::vector<LevelPromise> Promises(const json& expect) {
    std::vector<LevelPromise> out;
    for (auto& [policy, result] : expect.items()) {
        const std::string path = "$.expect." + policy;
        // A result that is not a text equals neither word, so it ends in the same message and
        // needs no type test.
        if (result != "win" && result != "drowned")
            throw Fail{path, "expected \"win\" or \"drowned\", got " + result.dump()};
        out.push_back(
            {policy, result == "win" ? LevelPromise::Result::Win : LevelPromise::Result::Drowned, path});
    }
    return out;
}

std::vector<LevelItem> Items(const json& items) {
    if (items.size() > static_cast<size_t>(L::kMaxItems))
        throw Fail{"$.items", std::to_string(items.size()) + " items, more than the " +
                                  std::to_string(L::kMaxItems) + " a level may have"};
    std::vector<LevelItem> out;
    long long total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string path = "$.items[" + std::to_string(i) + "]";
        out.push_back(Item(items[i], path));
        // Items without a whole-number "count" add 0. Twenty items of 1000 come to exactly 20000
        // and pass; one more with a count of 1 fails, and the error points at the item that
        // crossed the limit.
        total += out.back().Integer("count", 0);
        if (total > L::kMaxTotalCount)
            throw Fail{path + ".count", "the counts of the items come to more than the " +
                                            std::to_string(L::kMaxTotalCount) + " a level may have"};
    }
    return out;
}

LevelData Build(const json& doc, const std::string& file) {
    if (!doc.is_object()) throw Fail{"$", "expected an object with \"track\" and \"items\""};
    CheckFields(doc, "$", LevelSchema(), "unknown key");
    LevelData level;
    level.file = file;
    if (auto* n = Member(doc, "name")) level.name = n->get<std::string>();
    // Dereferenced without a test because CheckFields has already thrown if the required "track"
    // is absent. The same call vouches for the types of the other fields read below, so it must
    // stay first.
    level.track = Track(*Member(doc, "track"));
    if (auto* g = Member(doc, "ground")) level.ground = Surface(*g, "$.ground", level.ground);
    if (auto* w = Member(doc, "water")) level.water = Surface(*w, "$.water", level.water);
    // The file's list replaces the default one.
    if (auto* supported = Member(doc, "supportedPatternsIndexes"))
        level.supportedPatternsIndexes = PatternIndexes(*supported);
    if (auto* force = Member(doc, "forcePatternIndex")) {
        // The schema only asks for a number here, so 2.5 gets this far; whole numbers and the
        // range are enforced at this point.
        if (!force->is_number_integer() || force->get<long long>() < -1 || force->get<long long>() > 1000)
            throw Fail{"$.forcePatternIndex", kForcePatternExpected};
        level.forcePatternIndex = force->get<int>();
    }
    if (auto* expect = Member(doc, "expect")) level.expect = Promises(*expect);
    if (auto* items = Member(doc, "items")) level.items = Items(*items);
    // Run after all the items are read, since a check may look at the track and at other items.
    // Find cannot give null here: Item has already refused unregistered types. Of the error only
    // the path and reason are passed on, as FromDocument supplies the file.
    for (auto& item : level.items)
        if (auto& check = LevelItemRegistry::Find(item.type)->check)
            if (auto error = check(level, item)) throw Fail{error->path, error->reason};
    return level;
}

}  // namespace

// A missing key and a value that JsonFloat does not accept both give the fallback, so a caller
// cannot tell them apart.
float LevelItem::Number(const std::string& key, float fallback) const {
    auto it = fields.find(key);
    return it != fields.end() ? JsonFloat(*it).value_or(fallback) : fallback;
}

int LevelItem::Integer(const std::string& key, int fallback) const {
    auto it = fields.find(key);
    return it != fields.end() ? JsonInt(*it).value_or(fallback) : fallback;
}

std::string LevelItem::Text(const std::string& key, const std::string& fallback) const {
    auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The pointers lead into `items`, in file order, and hold only until that vector changes or the
// level is destroyed.
std::vector<const LevelItem*> LevelData::ItemsOfType(const std::string& type) const {
    std::vector<const LevelItem*> out;
    for (auto& item : items)
        if (item.type == type) out.push_back(&item);
    return out;
}

namespace {

LevelLoadResult FromDocument(const engine::JsonDocument& doc) {
    LevelLoadResult result;
    if (!doc) {
        result.error = LevelError{doc.file, doc.path, doc.reason};
        return result;
    }
    try {
        result.level = Build(doc.value, doc.file);
    } catch (const Fail& f) {
        result.error = LevelError{doc.file, f.path, f.reason};
    } catch (const std::exception& e) {
        // Whatever else is thrown, by the JSON library or by a type's check, has no path of its
        // own, so it is reported against the whole document.
        result.error = LevelError{doc.file, "$", e.what()};
    }
    return result;
}

}  // namespace

LevelLoadResult LevelFile::Parse(const std::string& text, const std::string& fileName) {
    return FromDocument(engine::JsonDocument::Parse(text, fileName));
}

LevelLoadResult LevelFile::Load(const std::string& path) {
    return FromDocument(engine::JsonDocument::Load(path));
}

// The length is the one the limit is tested on, in straight lines between control points, so a
// curve drawn through them can measure differently. A level without a name is shown by its file.
std::string LevelFile::Summary(const LevelData& level) {
    const auto& p = level.track.points;
    std::ostringstream out;
    out << (level.name.empty() ? level.file : level.name) << ": " << p.size() << " track points ("
        << (level.track.closed ? "closed" : "open") << ", about "
        << Text(std::round(TrackLength(level.track))) << " m), " << level.items.size() << " items";
    return out.str();
}

}  // namespace game
