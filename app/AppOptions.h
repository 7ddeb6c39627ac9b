#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: until quit
    int levels = -1;  // >= 1: quit when the scene of the last of that many ended levels is left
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
    std::string record;  // set: write the run's input and results to this file
    std::string replay;  // set: play this recording back headless and check it
    bool help = false;
    bool version = false;
};

struct ParseResult {
    AppOptions options;
    std::optional<std::string> error;  // set: print it with the usage and exit 2
    std::vector<std::string> given;    // the flags given, in order
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The flags that change how a run plays beyond its input, seed and stored settings: a recording
// keeps them (as PlayArguments gives them) and its replay takes them again.
bool ChangesPlay(const std::string& flag);
std::vector<std::string> PlayArguments(const AppOptions& options);
std::string Usage();

}  // namespace app
