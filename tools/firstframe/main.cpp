// The floor under the game's start-up: opens the window the game opens (the engine's SDL window
// and its GL ES 3.0 context), clears it, presents one frame and prints the seconds from the
// program's start to that frame. scripts/bench measures it beside the game.
//   tollrace_firstframe [WIDTHxHEIGHT]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Gl.h"

namespace {
using Clock = std::chrono::steady_clock;
__attribute__((init_priority(101))) const Clock::time_point programStart = Clock::now();
}  // namespace

int main(int argc, char** argv) {
    engine::SdlPlatformOptions options;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &options.width, &options.height) != 2) {
        std::fprintf(stderr, "usage: tollrace_firstframe [WIDTHxHEIGHT]\n");
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    options.hidden = !((display && *display) || (wayland && *wayland));
    auto window = engine::SdlPlatform::Create(options);
    if (!window) return 1;
    window->PumpEvents();
    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Present();
    std::printf("%.6f\n", std::chrono::duration<double>(Clock::now() - programStart).count());
    return 0;
}
