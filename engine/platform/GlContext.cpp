/*
 * Starts SDL's video, makes OpenGL ES contexts on a given window or a hidden one, and wraps the
 * calls that swap and query them. The order is InitVideo, SetWindowAttributes, creating the
 * window, then CreateForWindow; CreateOffscreen goes through all of it itself. Two ownership flags
 * tell the destructor what to take down besides the context.
 */
#include "engine/platform/GlContext.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

bool GlContext::HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
#endif
}

GlContext::GlContext(SDL_Window* window, void* context, bool ownsWindow, bool ownsVideo)
    : window_(window), context_(context), ownsWindow_(ownsWindow), ownsVideo_(ownsVideo) {}

GlContext::~GlContext() {
    // Reverse order of creation: the context goes before the window it was made on, and video goes
    // last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlContext::InitVideo() {
    // With video already up the driver is chosen, so the hints below would come too late.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment is tried even when no display is found.
    if ((forced && *forced) || HasDisplay()) {
        // An X display alone: the Wayland probe would only print its complaint.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (!(forced && *forced) && !(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        Debug::LogWarning(std::string("SDL video did not start (") + SDL_GetError() +
                          "); trying the offscreen driver");
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    Debug::LogError(std::string("SDL video could not start, not even offscreen: ") + SDL_GetError());
    return false;
}

void GlContext::SetWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlContext> GlContext::CreateForWindow(SDL_Window* window) {
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx) {
        Debug::LogError(std::string("No OpenGL ES 3.0 context: ") + SDL_GetError() +
                        ". Is Mesa's GLES installed (libgles-dev, libegl-dev)?");
        return nullptr;
    }
    // Both flags start false, leaving window and video to the caller; CreateOffscreen sets them
    // afterwards. The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GlContext>(new GlContext(window, ctx, false, false));
}

std::unique_ptr<GlContext> GlContext::CreateOffscreen(int width, int height) {
    // Read before InitVideo, after which video is up either way. If the program had already
    // started it, this is false and the context leaves it running when destroyed.
    bool startedVideo = !SDL_WasInit(SDL_INIT_VIDEO);
    if (!InitVideo()) return nullptr;
    SetWindowAttributes();
    // SDL gets at least one pixel each way: a request for 0 by 64 becomes 1 by 64.
    SDL_Window* window = SDL_CreateWindow("tollrace offscreen", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, width > 0 ? width : 1,
                                          height > 0 ? height : 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        Debug::LogError(std::string("No window for an offscreen GL context: ") + SDL_GetError());
        if (startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto ctx = CreateForWindow(window);
    // No context exists to own the window yet, so the window and any video started here are undone
    // by hand.
    if (!ctx) {
        SDL_DestroyWindow(window);
        if (startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the destructor cleans up, and the caller just drops the pointer.
    ctx->ownsWindow_ = true;
    ctx->ownsVideo_ = startedVideo;
    ctx->MakeCurrent();
    return ctx;
}

bool GlContext::AnyCurrent() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

void* GlContext::CurrentHandle() {
    return SDL_GL_GetCurrentContext();
}

void GlContext::FinishCurrent() {
    if (AnyCurrent()) glFinish();
}

bool GlContext::OffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null while video is not running, which counts as not offscreen.
    return driver && std::string(driver) == "offscreen";
}

void GlContext::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void GlContext::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

bool GlContext::SetVsync(bool on) {
    // The interval belongs to the current context, so MakeCurrent comes first. 1 waits for a
    // vertical blank, 0 swaps at once.
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void GlContext::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

// Reads the strings of whichever context is current, so this one must be; a name the driver gives
// no string for shows as "?".
std::string GlContext::Describe() const {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + " / " + text(GL_VERSION);
}

}  // namespace engine
