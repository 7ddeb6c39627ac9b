/*
 * Translates SDL events into InputFeed calls, with positions in pixels from the bottom-left
 * corner. SDL's finger ids are mapped to small ids through fingers_, where an entry lives from the
 * press to the release or to CancelAll. The mouse can take part as one more finger under
 * kMouseFinger, so a left drag also reaches code that reads touches. SetDrawableSize has to be
 * kept up to date, since the conversions to pixels depend on it.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/InputFeed.h"

namespace engine {

void SdlInput::SetDrawableSize(int width, int height) {
    // At least 1, so that a window reported with no size still leaves a valid range to scale and
    // clamp to.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vector2 SdlInput::TouchPixels(float x, float y) const {
    // SDL gives 0..1 from the top-left, and some drivers report a little outside it.
    x = Mathf::Clamp01(x);
    y = Mathf::Clamp01(y);
    // SDL's y grows downwards and the engine's grows upwards, so it is flipped: at a height of
    // 960, y 0.25 becomes pixel 720.
    return Vector2(x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_));
}

Vector2 SdlInput::MousePixels(int x, int y) const {
    float px = Mathf::Clamp(static_cast<float>(x), 0.0f, static_cast<float>(width_));
    // Mouse positions arrive in whole units and not as 0..1, so they are flipped without scaling:
    // y 200 at a height of 960 gives 760. The clamp holds a drag that leaves the window at its
    // edge.
    float py = Mathf::Clamp(static_cast<float>(height_ - y), 0.0f, static_cast<float>(height_));
    return Vector2(px, py);
}

int SdlInput::FingerFor(std::int64_t sdlFinger) const {
    for (const Finger& f : fingers_)
        if (f.sdl == sdlFinger) return f.id;
    return -1;
}

// Gives the lowest id that is not in use: with 0 and 1 down and 0 lifted, the next finger gets 0
// again. A finger that is already known keeps its id and gets no second entry.
int SdlInput::Claim(std::int64_t sdlFinger) {
    int existing = FingerFor(sdlFinger);
    if (existing >= 0) return existing;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({sdlFinger, id});
    return id;
}

void SdlInput::Release(std::int64_t sdlFinger) {
    std::erase_if(fingers_, [sdlFinger](const Finger& f) { return f.sdl == sdlFinger; });
}

// True means that the event's type is dealt with here, even when nothing was fed, as for a
// repeated key or a finger that is not known.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN: {
            // A second down for a finger that is already down reads as a move (Input does that).
            InputFeed::TouchDown(Claim(static_cast<std::int64_t>(e.tfinger.fingerId)),
                                 TouchPixels(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            int id = FingerFor(static_cast<std::int64_t>(e.tfinger.fingerId));
            // A finger has no id after CancelAll, so the rest of its movement is dropped until it
            // is pressed again.
            if (id >= 0) InputFeed::TouchMove(id, TouchPixels(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            int id = FingerFor(static_cast<std::int64_t>(e.tfinger.fingerId));
            if (id >= 0) {
                InputFeed::TouchUp(id, TouchPixels(e.tfinger.x, e.tfinger.y));
                // Comes after TouchUp, once the id has had its last use; from here on a new finger
                // may take it.
                Release(static_cast<std::int64_t>(e.tfinger.fingerId));
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            // SDL can also report a touch as mouse events. These are skipped, or one finger would
            // be fed twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vector2 p = MousePixels(e.motion.x, e.motion.y);
            InputFeed::MouseMove(p);
            // Present only between a left press that was taken as a touch and its release, so
            // moving the mouse without a press feeds no touch.
            int id = FingerFor(kMouseFinger);
            if (id >= 0) InputFeed::TouchMove(id, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Other buttons become -1: they still move the pointer below but feed no button.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            Vector2 p = MousePixels(e.button.x, e.button.y);
            // The pointer is brought to the click's own position first, so the press does not
            // count at an older one.
            InputFeed::MouseMove(p);
            // The finger first, so the pointer follows it and the UI and the game agree on its id.
            if (button == 0 && mouseAsTouch_) {
                if (down) {
                    InputFeed::TouchDown(Claim(kMouseFinger), p);
                } else if (int id = FingerFor(kMouseFinger); id >= 0) {
                    InputFeed::TouchUp(id, p);
                    Release(kMouseFinger);
                }
            }
            if (button >= 0) InputFeed::MouseButton(button, down);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send further key-down events; only the real press and release
            // are passed on.
            if (e.key.repeat) return true;
            KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) InputFeed::Key(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

// Fingers are cancelled, not lifted, so that the interruption does not read as a finished tap.
// Clearing the list makes later SDL events for those fingers find no id, and ReleaseAll follows
// for the rest of the input.
void SdlInput::CancelAll() {
    for (const Finger& f : fingers_) InputFeed::TouchCancel(f.id);
    fingers_.clear();
    InputFeed::ReleaseAll();
}

KeyCode SdlInput::KeyFromSdl(int k) {
    // The ranges are mapped by offset, which needs KeyCode to keep its letters, digits and
    // function keys in unbroken runs: SDLK_c is 2 past SDLK_a and gives A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
