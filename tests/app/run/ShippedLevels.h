#pragma once
// The shipped level files as the game lists them, for the tests that check or play every one.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/run/Tollrace.h"

namespace tollrace_run {

struct Level {
    std::filesystem::path file;
    int index = 0;  // in the game's order: the files' names
    nlohmann::json doc;
};

// Every .json of content/levels, by name.
inline std::vector<Level> ShippedLevels() {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(Content("levels")))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Level> levels;
    for (size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i]);
        levels.push_back({files[i], static_cast<int>(i), nlohmann::json::parse(in, nullptr, false)});
    }
    return levels;
}

inline std::string CaseName(const std::string& text) {
    std::string name;
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

inline std::string Stem(const Level& level) {
    return level.file.stem().string();
}

// Named in the tests' messages by file, not by bytes.
inline void PrintTo(const Level& level, std::ostream* out) {
    *out << level.file.filename().string();
}

}  // namespace tollrace_run
