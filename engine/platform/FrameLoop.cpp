/*
 * Runs frames until one returns false and then the closing callback, either in a blocking loop or,
 * inside a page, as a callback of Emscripten's main loop.
 */
#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <memory>
#include <utility>

namespace engine {

namespace {

int Loop(const std::function<bool()>& frame, const std::function<int()>& done) {
    while (frame()) {
    }
    return done();
}

#ifdef __EMSCRIPTEN__
EM_JS(int, InPage, (), { return typeof window != 'undefined' ? 1 : 0; });
EM_JS(void, TellPageEnd, (int code), {
    if (Module.onGameEnded) Module.onGameEnded(code);
});

// Lives on the heap because Run returns before the first frame; Step gets the pointer each time
// and frees it after the last.
struct Frames {
    std::function<bool()> frame;
    std::function<int()> done;
};

void Step(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (frames->frame()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<Frames> owned(frames);
    TellPageEnd(owned->done());
}
#endif

}  // namespace

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> done) {
#ifdef __EMSCRIPTEN__
    // An Emscripten build without a window object, as under node, falls through to the blocking
    // loop.
    if (InPage()) {
        // 0 fps: at the browser's animation frames, which stop while the page is hidden.
        emscripten_set_main_loop_arg(&Step, new Frames{std::move(frame), std::move(done)}, 0, false);
        return 0;
    }
#endif
    return Loop(frame, done);
}

}  // namespace engine
