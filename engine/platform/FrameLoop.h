#pragma once
#include <functional>

namespace engine {

// Who calls the frames. Natively (and under node) the program does, in a loop; in a page the page does,
// once per animation frame, so the program hands the frame over and returns to the browser (a
// page that never returns draws nothing, and one hidden gets no frames at all).
class FrameLoop {
public:
    // Calls `frame` until it returns false, then `done`, whose exit code it returns. In a page it
    // returns 0 at once and both run later, from the page's animation frames; the code then goes
    // to the page's Module.onGameEnded.
    static int Run(std::function<bool()> frame, std::function<int()> done);
};

}  // namespace engine
