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
    int width = 540;  // window (or headless screen) size in pixels
    int height = 960;
    std::string screenshot;  // set: write the last frame there as PNG
    std::string prefsPath;   // set: stored settings in this file
    bool autoplay = false;
    std::string pilot = "greedy";  // the policy the autoplay pilot steers with
    std::string report;            // set: append a JSON line per level to this file
    std::string stats;             // set: write the run's process figures to this file at exit
    float endAfter = -1.0f;        // >= 0: each level ends this long after its start
    bool endWin = true;
    std::string checkLevel;    // set: only check this level file
    std::string previewLevel;  // set: only draw this level from above into previewPicture
    std::string previewPicture;
    bool captureModels =
        false;  // only write the model pictures, into captureFolder (empty: the data folder's)
    std::string captureFolder;
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::optional<std::string> error;  // set: print it with the usage and exit 2
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
