#pragma once
// JSON from outside the program, read in one pass that never throws and never recurses deeper
// than a stated nesting: a syntax error, a number beyond the range of a double and a value
// nested too deeply are each reported with the JSON path where they occur and the reason.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/FileRead.h"

namespace engine {

struct JsonDocument {
    // Far beyond any file the game reads (the deepest is five levels), far below the stack's reach.
    static constexpr int kMaxDepth = 64;

    nlohmann::json value;  // null when the document was refused
    std::string file;      // as given, for messages
    std::string path;      // where it failed: "$.track.points[1][2]", "$" for the whole document
    std::string reason;    // empty when the document was read

    explicit operator bool() const { return reason.empty(); }
    // "file: path: reason".
    std::string message() const { return file + ": " + path + ": " + reason; }

    static JsonDocument Parse(std::string_view text, std::string fileName, int maxDepth = kMaxDepth);
    // ReadFileBounded(path, maxBytes), then Parse.
    static JsonDocument Load(const std::string& path, std::size_t maxBytes = kContentFileMaxBytes);
};

// A number of a document as the game's types: nothing when `v` is not a number or its value does
// not fit (a float must be finite and within the range of a float; an int a whole number).
std::optional<float> JsonFloat(const nlohmann::json& v);
std::optional<int> JsonInt(const nlohmann::json& v);

}  // namespace engine
