#pragma once
#include <functional>
#include <optional>

namespace engine {

// What the app asks of the machine beyond the frame loop: the pace it runs at and the platform's
// version where there is one.
class Application {
public:
    // Frames per second asked of the platform; -1 hands pacing back to it.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate() { return targetFrameRate_; }

    // The Android API level, read through the platform bridge that the backend installs. Throws
    // std::runtime_error where there is none (every desktop), as the bridge itself would.
    static int AndroidSdkInt();
    static void SetAndroidSdkProvider(std::function<std::optional<int>()> provider) {
        sdkProvider_ = std::move(provider);
    }

    // Whether the app is in the background (a phone's home screen, a minimised window), and how
    // many times it went there: a trip there and back between two frames still counts.
    static bool inBackground() { return inBackground_; }
    static int backgroundTrips() { return backgroundTrips_; }
    static void SetInBackground(bool value) {
        if (value && !inBackground_) ++backgroundTrips_;
        inBackground_ = value;
    }

    // Whether the app runs in a browser page: it has no platform version to read, yet it may be a
    // slow phone. The page's platform backend says so.
    static bool inBrowser() { return inBrowser_; }
    static void SetInBrowser(bool value) { inBrowser_ = value; }

private:
    static inline bool inBrowser_ = false;
    static inline bool inBackground_ = false;
    static inline int backgroundTrips_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline std::function<std::optional<int>()> sdkProvider_;
};

}  // namespace engine
