#pragma once
#include <filesystem>
#include <string>

namespace engine {

// A file of a resource folder: its raw bytes and its text as UTF-8.
struct TextAsset {
    std::string name;            // the file name without its extension
    std::filesystem::path path;  // where it was read from, for messages
    std::string bytes;           // exactly what the file holds
    std::string text;            // valid UTF-8 without a byte-order mark; bad bytes become U+FFFD

    // Logs (naming the file) when the bytes are not valid UTF-8.
    static TextAsset FromFile(std::filesystem::path path, std::string bytes);
};

}  // namespace engine
