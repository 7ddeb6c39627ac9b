#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Input.h"

union SDL_Event;

namespace engine {

// Turns SDL's touch, mouse and key events into the engine's Input, in pixels from the
// bottom-left of a drawable of the given size. Fingers get the lowest free small id, as phones
// number them. With no touch device the primary mouse button plays one finger, so a desktop
// player steers by dragging; SDL's mouse events made up from touches are dropped.
class SdlInput {
public:
    void SetDrawableSize(int width, int height);
    // Whether the primary button stands in for a finger (no touch device present).
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    bool mouseAsTouch() const { return mouseAsTouch_; }

    // Feeds one event; returns false for events that are not input.
    bool Handle(const SDL_Event& e);
    // Ends every finger and button without an up (focus lost, app paused).
    void CancelAll();

    static KeyCode KeyFromSdl(int sdlKeycode);

private:
    Vector2 TouchPixels(float x, float y) const;
    Vector2 MousePixels(int x, int y) const;
    int FingerFor(std::int64_t sdlFinger) const;  // -1 when not down
    int Claim(std::int64_t sdlFinger);
    void Release(std::int64_t sdlFinger);

    static constexpr std::int64_t kMouseFinger = -0x4d4f555345;  // a key no touch device uses

    int width_ = 1, height_ = 1;
    bool mouseAsTouch_ = false;
    struct Finger {
        std::int64_t sdl;
        int id;
    };
    std::vector<Finger> fingers_;
};

}  // namespace engine
