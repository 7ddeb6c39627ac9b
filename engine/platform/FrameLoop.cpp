#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <memory>
#include <utility>

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

EM_JS(int, PageTakesEnd, (), { return Module.onGameEnded ? 1 : 0; });
EM_JS(void, TellPageEnd, (int code), { Module.onGameEnded(code); });

struct Frames {
    std::function<bool()> frame;
    std::function<int()> done;
};

void Step(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (frames->frame()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<Frames> owned(frames);
    const int code = owned->done();
    owned.reset();
    // A page shows how the run ended; under node the process ends with the run.
    if (PageTakesEnd()) TellPageEnd(code);
    else emscripten_force_exit(code);
}

}  // namespace

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> done) {
    auto* frames = new Frames{std::move(frame), std::move(done)};
    // 0 fps: at the browser's animation frames, which stop while the page is hidden.
    emscripten_set_main_loop_arg(&Step, frames, 0, false);
    return 0;
}
#else
int FrameLoop::Run(std::function<bool()> frame, std::function<int()> done) {
    while (frame()) {
    }
    return done();
}
#endif

}  // namespace engine
