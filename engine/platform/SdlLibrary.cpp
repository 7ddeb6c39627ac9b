// SDL is opened when something first needs it, not with the program: the system's SDL links the
// display servers' and the sound servers' libraries, and a headless run needs none of them. The
// program is linked against these entry points, which open the library on their first call and
// go on to its own functions. Questions about what is running (is video up, is there a current
// GL context) are answered without opening it: nothing of SDL runs before it is opened.
#include <SDL.h>
#include <dlfcn.h>

#include <string>

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Library {
    bool tried = false;
    void* handle = nullptr;
    std::string error;  // why it could not be opened
};

Library& Sdl() {
    static Library library;
    return library;
}

void* Open() {
    Library& l = Sdl();
    if (!l.tried) {
        l.tried = true;
        l.handle = dlopen(kLibrary, RTLD_NOW | RTLD_GLOBAL);
        if (!l.handle) {
            const char* why = dlerror();
            l.error = std::string(kLibrary) + " cannot be opened: " + (why ? why : "unknown reason");
        }
    }
    return l.handle;
}

bool Opened() {
    return Sdl().handle != nullptr;
}

template <class F>
F* Real(const char* name) {
    void* handle = Open();
    return handle ? reinterpret_cast<F*>(dlsym(handle, name)) : nullptr;
}

}  // namespace

// An entry point that opens the library; `fallback` is its answer when the library is missing.
#define TOLLRACE_SDL(ret, name, params, args, fallback)  \
    ret name params {                                    \
        static auto* real = Real<decltype(name)>(#name); \
        return real ? real args : fallback;              \
    }
#define TOLLRACE_SDL_VOID(name, params, args)            \
    void name params {                                   \
        static auto* real = Real<decltype(name)>(#name); \
        if (real) real args;                             \
    }
// One that does nothing, or answers `idle`, while the library is not open.
#define TOLLRACE_SDL_QUERY(ret, name, params, args, idle) \
    ret name params {                                     \
        if (!Opened()) return idle;                       \
        static auto* real = Real<decltype(name)>(#name);  \
        return real ? real args : idle;                   \
    }
#define TOLLRACE_SDL_QUERY_VOID(name, params, args)      \
    void name params {                                   \
        if (!Opened()) return;                           \
        static auto* real = Real<decltype(name)>(#name); \
        if (real) real args;                             \
    }

extern "C" {

const char* SDL_GetError(void) {
    if (!Opened()) return Sdl().error.c_str();
    static auto* real = Real<decltype(SDL_GetError)>("SDL_GetError");
    return real ? real() : "";
}

TOLLRACE_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
TOLLRACE_SDL_QUERY_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
TOLLRACE_SDL_QUERY(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
TOLLRACE_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
TOLLRACE_SDL(Uint64, SDL_GetPerformanceCounter, (void), (), 0)
TOLLRACE_SDL(Uint64, SDL_GetPerformanceFrequency, (void), (), 1)
TOLLRACE_SDL_VOID(SDL_Delay, (Uint32 ms), (ms))

TOLLRACE_SDL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
TOLLRACE_SDL(int, SDL_WaitEvent, (SDL_Event * event), (event), 0)
TOLLRACE_SDL_VOID(SDL_AddEventWatch, (SDL_EventFilter filter, void* data), (filter, data))
TOLLRACE_SDL_QUERY_VOID(SDL_DelEventWatch, (SDL_EventFilter filter, void* data), (filter, data))
TOLLRACE_SDL(int, SDL_GetNumTouchDevices, (void), (), 0)
TOLLRACE_SDL(int, SDL_NumSensors, (void), (), 0)
TOLLRACE_SDL(SDL_SensorType, SDL_SensorGetDeviceType, (int index), (index), SDL_SENSOR_INVALID)
TOLLRACE_SDL(SDL_Sensor*, SDL_SensorOpen, (int index), (index), nullptr)
TOLLRACE_SDL_QUERY_VOID(SDL_SensorClose, (SDL_Sensor * sensor), (sensor))

TOLLRACE_SDL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags), nullptr)
TOLLRACE_SDL_QUERY_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
TOLLRACE_SDL(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window), -1)
TOLLRACE_SDL(int, SDL_GetDisplayDPI, (int display, float* ddpi, float* hdpi, float* vdpi),
             (display, ddpi, hdpi, vdpi), -1)
TOLLRACE_SDL_QUERY(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)

TOLLRACE_SDL(int, SDL_GL_SetAttribute, (SDL_GLattr attribute, int value), (attribute, value), -1)
TOLLRACE_SDL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
TOLLRACE_SDL_QUERY_VOID(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
TOLLRACE_SDL_QUERY(SDL_GLContext, SDL_GL_GetCurrentContext, (void), (), nullptr)
TOLLRACE_SDL(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context), -1)
TOLLRACE_SDL_VOID(SDL_GL_SwapWindow, (SDL_Window * window), (window))
TOLLRACE_SDL(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
TOLLRACE_SDL_VOID(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))

TOLLRACE_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
             (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
              int changes),
             (device, capture, desired, obtained, changes), 0)
TOLLRACE_SDL_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
TOLLRACE_SDL_QUERY_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))

}  // extern "C"
