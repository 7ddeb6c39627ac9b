#pragma once
#include <cctype>
#include <string_view>
#include <vector>

namespace engine {

// A line of the input texts (scripts, recordings) split at white space.
inline std::vector<std::string_view> TextWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace engine
