#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: until quit
    std::uint32_t seed = 0;
    bool seedGiven = false;
    std::string inputScript;
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::optional<std::string> error;  // set: print it with the usage and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
