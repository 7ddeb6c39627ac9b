#pragma once
#include <string>

namespace app {

// tollrace --preview-level FILE out.png: the level seen from above, for whoever designs levels:
// the water, the banks and the road, the start, and the items by kind (bills green, cash gates in
// their effect's colour, transport gates gold across the road, road bands orange, cash holders dark
// green, the finish black and white, the bots' starting places purple). Returns the exit code: 0,
// or 1 with the level's error or the file's on stderr.
int PreviewLevel(const std::string& levelFile, const std::string& pngFile);

}  // namespace app
