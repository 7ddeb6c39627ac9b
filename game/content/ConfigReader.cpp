/*
 * Copies members of a JSON object into fields that already hold their defaults. Each Read looks
 * its key up through Find, which also notes the key in seen_; a value that passes the check is
 * assigned, any other goes to Wrong and the field is left alone. Finish compares the object's keys
 * with seen_, so it belongs after the last Read or Skip. The loaders give null for a bad document,
 * and a reader over null finds no key.
 */
#include "game/content/ConfigReader.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/Resources.h"

namespace game {

std::string ContentPath(const std::string& relative) {
    return (engine::Resources::Root() / relative).string();
}

// object_ is a reference, so the JSON must outlive the reader: keep the result of LoadConfigFile
// in a variable, not in a temporary.
ConfigReader::ConfigReader(const nlohmann::json& object, std::string file)
    : object_(object), file_(std::move(file)) {}

const nlohmann::json* ConfigReader::Find(const char* key) {
    // Noted before the lookup, so a key whose value has the wrong type is logged once by Wrong and
    // not again by Finish.
    seen_.emplace_back(key);
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void ConfigReader::Wrong(const char* key, const char* expected) {
    engine::Debug::LogError(file_ + ": \"" + key + "\" should be " + expected + "; the default is kept");
}

void ConfigReader::Read(const char* key, bool& field) {
    if (auto* v = Find(key)) {
        if (v->is_boolean())
            field = v->get<bool>();
        else
            Wrong(key, "true or false");
    }
}

void ConfigReader::Read(const char* key, int& field) {
    if (auto* v = Find(key)) {
        if (auto n = engine::JsonInt(*v))
            field = *n;
        else
            Wrong(key, "a 32-bit whole number");
    }
}

void ConfigReader::Read(const char* key, int& field, int min, int max) {
    if (auto* v = Find(key)) {
        auto n = engine::JsonInt(*v);
        if (n && *n >= min && *n <= max) {
            field = *n;
            return;
        }
        const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        Wrong(key, range.c_str());
    }
}

void ConfigReader::Read(const char* key, float& field) {
    if (auto* v = Find(key)) {
        if (auto f = engine::JsonFloat(*v))
            field = *f;
        else
            Wrong(key, "a number within the range of a float");
    }
}

void ConfigReader::Read(const char* key, std::string& field) {
    if (auto* v = Find(key)) {
        if (v->is_string())
            field = v->get<std::string>();
        else
            Wrong(key, "a text");
    }
}

void ConfigReader::Read(const char* key, std::vector<std::string>& field) {
    if (auto* v = Find(key)) {
        bool ok = v->is_array() && std::all_of(v->begin(), v->end(), [](auto& e) { return e.is_string(); });
        if (!ok) return Wrong(key, "a list of texts");
        // Cleared only after every element has passed, so one wrong element keeps the whole
        // default list. An empty array passes and empties the field.
        field.clear();
        for (auto& e : *v) field.push_back(e.get<std::string>());
    }
}

void ConfigReader::Finish() {
    if (!object_.is_object()) return;
    for (auto& [key, value] : object_.items())
        if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
            engine::Debug::LogError(file_ + ": unknown key \"" + key + "\" is ignored");
}

nlohmann::json ConfigReader::LoadConfigFile(const std::string& name) {
    return ParseConfig(engine::JsonDocument::Load(ContentPath("config/" + name + ".json")));
}

nlohmann::json ConfigReader::ParseConfig(const engine::JsonDocument& doc) {
    if (!doc) {
        engine::Debug::LogError(doc.message() + "; the built-in defaults are used");
        return nullptr;
    }
    if (!doc.value.is_object()) {
        engine::Debug::LogError(doc.file + ": $: expected a JSON object; the built-in defaults are used");
        return nullptr;
    }
    return doc.value;
}

}  // namespace game
