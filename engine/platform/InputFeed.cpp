/*
 * Routes one InputEvent to the matching Input, Screen or Application call, with the kind deciding
 * how id, value and down are read.
 */
#include "engine/platform/InputFeed.h"

#include "engine/core/Application.h"

namespace engine {

void InputFeed::Apply(const InputEvent& e) {
    // The watcher runs before the event takes effect, so it still sees the previous input state.
    if (watcher_) watcher_(e);
    // Built for every kind, but used just by the touch and mouse move cases.
    const Vector2 at(e.value.x, e.value.y);
    switch (e.kind) {
        case InputEvent::Kind::TouchDown:
            Input::TouchDown(e.id, at);
            break;
        case InputEvent::Kind::TouchMove:
            Input::TouchMove(e.id, at);
            break;
        case InputEvent::Kind::TouchUp:
            Input::TouchUp(e.id, at);
            break;
        case InputEvent::Kind::TouchCancel:
            Input::TouchCancel(e.id);
            break;
        case InputEvent::Kind::MouseMove:
            Input::MouseMove(at);
            break;
        case InputEvent::Kind::MouseButton:
            // Here id is the button, whereas for touches it identifies the finger.
            Input::MouseButton(e.id, e.down);
            break;
        case InputEvent::Kind::Key:
            Input::Key(static_cast<KeyCode>(e.id), e.down);
            break;
        case InputEvent::Kind::ReleaseAll:
            Input::ReleaseAll();
            break;
        case InputEvent::Kind::Acceleration:
            Input::SetAcceleration(e.value);
            break;
        case InputEvent::Kind::Screen:
            // The casts drop fractions, so 1079.9 becomes 1079; z carries the DPI.
            Screen::SetSize(static_cast<int>(e.value.x), static_cast<int>(e.value.y));
            Screen::SetDpi(e.value.z);
            break;
        case InputEvent::Kind::Background:
            // down true means entering the background, false means leaving it.
            Application::SetInBackground(e.down);
            break;
    }
}

}  // namespace engine
