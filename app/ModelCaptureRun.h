#pragma once
#include <string>

namespace app {

// tollrace --capture-models [DIR]: draws the player's character and the three vehicles offscreen
// and writes one PNG each into DIR (empty: Data/Render in the user's data folder). Returns the exit
// code: 0, or 1 with the reason on stderr.
int CaptureModels(const std::string& folder);

}  // namespace app
