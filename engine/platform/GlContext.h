#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An OpenGL ES 3.0 context made through SDL: on a window the platform opened, or on a hidden
// window of its own for screenshots and tests (the offscreen driver gives an EGL context on Mesa
// when there is no display). The one place where contexts are created.
class GlContext {
public:
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Video must be up (see InitVideo). Sets the attributes every window needs before it is made:
    // ES 3.0, RGBA8, 24-bit depth, 8-bit stencil, double buffering.
    static void SetWindowAttributes();
    // Starts SDL's video subsystem, falling back to the offscreen driver when there is no
    // display. Returns false (with the reason logged) when neither works.
    static bool InitVideo();
    // Whether there is a screen to open a window on: a desktop session, or the page's canvas.
    static bool HasDisplay();

    // A context on `window`, which must have been created with SDL_WINDOW_OPENGL after
    // SetWindowAttributes. Null, with the reason logged, when the driver refuses.
    static std::unique_ptr<GlContext> CreateForWindow(SDL_Window* window);
    // A hidden window of the given size with its own context, made current. Null on failure.
    static std::unique_ptr<GlContext> CreateOffscreen(int width = 64, int height = 64);

    // Whether any context is current on this thread: GL calls are safe only then.
    static bool AnyCurrent();
    // The current context's identity (null when none), to tell whether GL names made earlier
    // still belong to it.
    static void* CurrentHandle();
    // Waits until the GPU has done what the current context was given (nothing without one).
    // Offscreen a swap does not block, so without this frames pile up inside the driver.
    static void FinishCurrent();
    // Whether SDL's video runs on the offscreen driver.
    static bool OffscreenDriver();

    SDL_Window* window() const { return window_; }
    void MakeCurrent();
    void SwapBuffers();
    // true: wait for vertical blank; returns false when the driver cannot.
    bool SetVsync(bool on);
    // Size of the default framebuffer in pixels.
    void DrawableSize(int& width, int& height) const;
    // "GL_RENDERER / GL_VERSION", for the log.
    std::string Describe() const;

private:
    GlContext(SDL_Window* window, void* context, bool ownsWindow, bool ownsVideo);

    SDL_Window* window_;
    void* context_;
    bool ownsWindow_;
    bool ownsVideo_;
};

}  // namespace engine
