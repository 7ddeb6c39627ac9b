/*
 * Connects SDL to the engine's frame loop: Create builds window and context, then PumpEvents and
 * Present are called in turn for each frame. Events reach the engine by two paths. The event watch
 * passes lifecycle changes to AppLifecycle as soon as SDL queues them, while PumpEvents later
 * drains the same queue into SdlInput and InputFeed on the loop's own time. PumpEvents also
 * measures the frame length, and Present swaps the picture and sleeps off what is left of a target
 * frame's time.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/core/Application.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/TouchQueue.h"
#include "engine/platform/UserDataPath.h"

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options) {
    // Touches must not also arrive as mouse clicks (a phone would see every tap twice), nor the
    // mouse as touches: the mouse-as-finger emulation is ours and only when there is no touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Hints are set before video starts because SDL reads some of them only while it initialises
    // or creates the window.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    Application::SetAndroidSdkProvider(&SdlPlatform::AndroidSdkLevel);
#ifdef __EMSCRIPTEN__
    Application::SetInBrowser(true);
#endif
    if (!GlContext::InitVideo()) return nullptr;
    // A driver named in the environment counts as a deliberate choice, so an offscreen one is then
    // accepted even for a visible window; an empty value counts as unset.
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (!options.hidden && GlContext::OffscreenDriver() && !(forced && *forced)) {
        // The display named could not be opened: a window drawn offscreen would play unseen.
        Debug::LogError("The display could not be opened");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Sensors are optional: a failure is only logged, and the game runs without acceleration.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) Debug::Log(std::string("No sensors: ") + SDL_GetError());
    // SDL applies GL attributes when a window is created, so they must be set before
    // SDL_CreateWindow.
    GlContext::SetWindowAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width > 0 ? options.width : 540,
                                          options.height > 0 ? options.height : 960, flags);
    if (!window) {
        Debug::LogError(std::string("The window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    auto gl = GlContext::CreateForWindow(window);
    if (!gl) {
        // No SdlPlatform owns the window yet, so its destructor cannot free it on this path.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The swap interval belongs to the current context, so this has to come before SetVsync.
    gl->MakeCurrent();
    if (!gl->SetVsync(true)) Debug::Log("Vsync is not available; frames are paced by the target frame rate");

    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->window_ = window;
    p->gl_ = std::move(gl);
    p->offscreen_ = GlContext::OffscreenDriver();
    p->userData_ = DefaultUserDataPath("tollrace");
    p->start_ = p->last_ = p->frameStart_ = SDL_GetPerformanceCounter();
    p->input_.SetMouseAsTouch(SDL_GetNumTouchDevices() == 0);
    Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    p->OpenAccelerometer();
    // Needs window_ and gl_ in place; it gives SdlInput and the engine their first real screen
    // size.
    p->RefreshScreen();
    SDL_AddEventWatch(&SdlPlatform::EventFilter, p.get());
    Debug::Log("GL: " + p->gl_->Describe());
    return p;
}

// The watch goes first, so SDL no longer calls the filter during teardown. WillQuit is sent while
// context and window still exist, and may be a second notice when a quit event already sent one
// through the filter. The context is released before its window.
SdlPlatform::~SdlPlatform() {
    SDL_DelEventWatch(&SdlPlatform::EventFilter, this);
    AppLifecycle::Notify(AppLifecycleEvent::WillQuit);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    gl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_SENSOR | SDL_INIT_EVENTS);
}

int SdlPlatform::EventFilter(void* self, SDL_Event* e) {
    // Runs as the system reports, maybe on its own thread; after these the app may get no time.
    (void)self;
    if (e->type == SDL_APP_WILLENTERBACKGROUND) AppLifecycle::Notify(AppLifecycleEvent::WillEnterBackground);
    if (e->type == SDL_APP_TERMINATING || e->type == SDL_QUIT)
        AppLifecycle::Notify(AppLifecycleEvent::WillQuit);
#ifdef __EMSCRIPTEN__
    // A page gone hidden is a phone app gone to the background: the tab may be closed next.
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN)
        AppLifecycle::Notify(AppLifecycleEvent::WillEnterBackground);
#endif
    // SDL ignores the result of an event watch, so the event still reaches PumpEvents.
    return 1;
}

// Keeps the first accelerometer that opens; with none, accelerometer_ stays null and the
// destructor skips it.
void SdlPlatform::OpenAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            if (accelerometer_) return;
        }
    }
}

// Uses the drawable's size, not the window's, since on a high-dpi display one window unit may
// cover several pixels.
void SdlPlatform::RefreshScreen() {
    int w = 0, h = 0;
    gl_->DrawableSize(w, h);
    input_.SetDrawableSize(w, h);
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    // An unknown display falls back to display 0, and a failed query reports a dpi of 0, meaning
    // unknown.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0) ddpi = 0.0f;
    InputFeed::SetScreen(w, h, ddpi);
}

double SdlPlatform::RealtimeNow() {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlPlatform::PumpEvents() {
    bool keepRunning = true;
    SDL_Event e;
    auto handle = [&](const SDL_Event& ev) {
        // Input is tried first; only events SdlInput does not claim reach the switch.
        if (input_.Handle(ev)) return;
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                keepRunning = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                // Releases for held fingers may never arrive once the app is away, so they are
                // ended here.
                input_.CancelAll();
                // Only the app events set this; a minimised window is reported as background but
                // keeps running frames.
                paused_ = true;
                InputFeed::SetInBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                paused_ = false;
                InputFeed::SetInBackground(false);
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshScreen();
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.CancelAll();
                // A minimised window is the desktop's background.
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) InputFeed::SetInBackground(true);
                if (ev.window.event == SDL_WINDOWEVENT_RESTORED) InputFeed::SetInBackground(false);
#ifdef __EMSCRIPTEN__
                if (ev.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    input_.CancelAll();
                    InputFeed::SetInBackground(true);
                }
                if (ev.window.event == SDL_WINDOWEVENT_SHOWN) InputFeed::SetInBackground(false);
#endif
                break;
            // A device lying flat and still reads about (0, 0, 9.81), which becomes (0, 0, -1).
            case SDL_SENSORUPDATE:
                // SDL reports the reaction to gravity in m/s^2; the game reads gravity in g.
                InputFeed::SetAcceleration(-Vector3(ev.sensor.data[0], ev.sensor.data[1], ev.sensor.data[2]) /
                                           SDL_STANDARD_GRAVITY);
                break;
            default:
                break;
        }
    };
    while (SDL_PollEvent(&e)) handle(e);
#ifndef __EMSCRIPTEN__
    // In the background nothing is drawn; wait for the way back instead of spinning. (A page
    // must not wait: the browser stops its frames while it is hidden.)
    while (paused_ && keepRunning && SDL_WaitEvent(&e)) handle(e);
#endif
    // Queued touches follow the device's own events, and still fall within this frame.
    TouchQueue::Feed();

    // Read after the waiting loop, so time spent waiting in the background counts towards this
    // frame's length.
    std::uint64_t now = SDL_GetPerformanceCounter();
    frameDelta_ =
        first_ ? 0.0 : static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    first_ = false;
    last_ = now;
    return keepRunning;
}

void SdlPlatform::Present() {
    if (beforePresent) beforePresent();
    gl_->SwapBuffers();
    if (offscreen_) GlContext::FinishCurrent();
    if (targetFps_ > 0) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double budget = 1.0 / targetFps_;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
        // At a target of 30 the budget is 33.3 ms; with 20 ms spent, the delay is 13 ms, as the
        // fraction is cut off.
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    // Taken after the sleep, so the next budget covers the next frame's work and swap, but not
    // this wait.
    frameStart_ = SDL_GetPerformanceCounter();
}

std::optional<int> SdlPlatform::AndroidSdkLevel() {
#ifdef __ANDROID__
    return SDL_GetAndroidSDKVersion();
#else
    return std::nullopt;
#endif
}

std::string SdlPlatform::SdkLevelText() {
    auto level = AndroidSdkLevel();
    return level ? std::to_string(*level) : std::string("unavailable");
}

}  // namespace engine
