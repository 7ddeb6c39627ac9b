#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/JsonDocument.h"

namespace game {

// A path under the content root (content/ of the repository, or what Resources::SetRoot chose).
std::string ContentPath(const std::string& relative);

// Reads the fields of a configuration object. A missing field keeps its default; a field of the
// wrong type keeps its default and is logged with the file and the key; unknown keys are logged.
class ConfigReader {
public:
    ConfigReader(const nlohmann::json& object, std::string file);

    void Read(const char* key, bool& field);
    void Read(const char* key, int& field);
    // A whole number from `min` to `max`; one outside keeps the default and is logged.
    void Read(const char* key, int& field, int min, int max);
    void Read(const char* key, float& field);
    void Read(const char* key, std::string& field);
    void Read(const char* key, std::vector<std::string>& field);
    // Marks a key as read elsewhere, so Finish does not call it unknown.
    void Skip(const char* key) { seen_.emplace_back(key); }
    // Logs every key of the object that no Read asked for.
    void Finish();

    // The JSON object of content/config/<name>.json, or null (logged with the file, the JSON
    // path and the reason) when the file is missing, not a regular file of at most
    // engine::kContentFileMaxBytes, or broken.
    static nlohmann::json LoadConfigFile(const std::string& name);
    // The same for a document already parsed: JsonDocument::Parse(text, name) reads a buffer.
    static nlohmann::json ParseConfig(const engine::JsonDocument& doc);

private:
    const nlohmann::json* Find(const char* key);
    void Wrong(const char* key, const char* expected);

    const nlohmann::json& object_;
    std::string file_;
    std::vector<std::string> seen_;
};

}  // namespace game
