#pragma once
#include <string>

namespace engine {

// What the frame loop needs from the machine it runs on. One implementation per backend
// (engine/platform: the SDL window, the headless runner).
class Platform {
public:
    virtual ~Platform() = default;

    // Feeds this frame's events to Input and Screen. Returns false when the app should quit.
    virtual bool PumpEvents() = 0;
    // Length of the frame that just passed, in seconds (scripted in headless runs).
    virtual double FrameDeltaTime() = 0;
    // Seconds since start-up, as the backend measures them.
    virtual double RealtimeNow() = 0;
    // Shows what the render step drew (a swap, or nothing).
    virtual void Present() {}
    virtual bool headless() const = 0;
    // Frames per second to pace at; -1 leaves pacing to vsync (or runs flat out when headless).
    virtual void SetTargetFrameRate(int fps) { (void)fps; }
    // Folder for the user's data (stored settings, captures), with a trailing '/'.
    virtual std::string UserDataPath() const = 0;
};

}  // namespace engine
