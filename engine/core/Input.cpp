/*
 * Turns the events fed by a platform backend into per-frame touch, mouse and key state, and
 * derives a single pointer from them. BeginFrame ages the previous frame's state and must run
 * before new events are fed. The feed functions then update the shared s_, setting down and up
 * flags only on real changes. TakePointer and LiftPointer start and end the pointer's press as
 * fingers or the primary button come and go.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

// The result points into the touches vector, so use it before a touch is added or removed.
Touch* Input::Find(int fingerId) {
    auto it = s_.live.find(fingerId);
    return it == s_.live.end() ? nullptr : &s_.touches[it->second];
}

// The touch stays in the list so readers can see how it ended; only the lookup entry goes, and the
// same finger may start a new touch in the same frame.
void Input::End(Touch& t, TouchPhase phase) {
    t.phase = phase;
    s_.live.erase(t.fingerId);
}

void Input::TakePointer() {
    // One press at a time, and never in the frame the last one lifted: a reader would see a
    // release and a press together and could not tell their order.
    if (s_.pointerHeld || s_.pointer.released) return;
    PointerState& p = s_.pointer;
    auto press = [&](int id, Vector2 at) {
        p.down = p.pressed = true;
        p.position = p.pressPosition = at;
        p.id = id;
    };
    // Touches are kept in the order they began, so the oldest finger still down wins, and the
    // mouse is considered only when there is none.
    for (const Touch& t : s_.touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        press(t.fingerId, t.position);
        s_.pointerHeld = true;
        return;
    }
    if (s_.mouseHeld[0]) {
        press(kMousePointerId, s_.mouse);
        s_.pointerHeld = true;
    }
}

void Input::LiftPointer(Vector2 at) {
    s_.pointer.down = false;
    s_.pointer.released = true;
    s_.pointer.position = at;
    s_.pointerHeld = false;
}

void Input::BeginFrame() {
    const size_t before = s_.touches.size();
    std::erase_if(s_.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    if (s_.touches.size() != before) {  // the live touches moved up
        s_.live.clear();
        for (size_t i = 0; i < s_.touches.size(); ++i) s_.live[s_.touches[i].fingerId] = i;
    }
    for (auto& t : s_.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
    s_.mouseDown.fill(false);
    s_.mouseUp.fill(false);
    s_.keyDown.fill(false);
    s_.keyUp.fill(false);
    s_.anyDown = false;
    // Cleared before TakePointer, which refuses to start a press while released is set.
    s_.pointer.pressed = s_.pointer.released = false;
    TakePointer();
}

void Input::TouchDown(int fingerId, Vector2 p) {
    // A second down for a finger already on the screen is a move, not a new touch.
    if (Find(fingerId)) return TouchMove(fingerId, p);
    s_.live[fingerId] = s_.touches.size();
    s_.touches.push_back(Touch{fingerId, p, Vector2(0.0f), TouchPhase::Began});
    TakePointer();
}

void Input::TouchMove(int fingerId, Vector2 p) {
    Touch* t = Find(fingerId);
    if (!t) return;  // moves of a finger we never saw go down carry no meaning
    // Adds up over the frame: moves from x 10 to 13 to 15 leave a delta of 5.
    t->deltaPosition += p - t->position;
    t->position = p;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (Follows(fingerId)) s_.pointer.position = p;
}

void Input::TouchUp(int fingerId, Vector2 p) {
    Touch* t = Find(fingerId);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    End(*t, TouchPhase::Ended);
    if (Follows(fingerId)) LiftPointer(p);
}

void Input::TouchCancel(int fingerId) {
    Touch* t = Find(fingerId);
    if (!t) return;
    End(*t, TouchPhase::Canceled);
    if (Follows(fingerId)) LiftPointer(t->position);
}

void Input::MouseMove(Vector2 pixels) {
    s_.mouse = pixels;
    if (Follows(kMousePointerId)) s_.pointer.position = pixels;
}

void Input::MouseButton(int button, bool down) {
    if (!Valid(button)) return;
    auto b = static_cast<size_t>(button);
    // Compared with the held state, so a repeated down report is not a second press.
    if (down && !s_.mouseHeld[b]) s_.mouseDown[b] = true;
    if (!down && s_.mouseHeld[b]) s_.mouseUp[b] = true;
    s_.mouseHeld[b] = down;
    if (button != 0) return;
    if (down)
        TakePointer();
    else if (Follows(kMousePointerId))
        LiftPointer(s_.mouse);
}

void Input::Key(KeyCode key, bool down) {
    size_t k = Index(key);
    if (k == 0 || k >= s_.keyHeld.size()) return;
    if (down && !s_.keyHeld[k]) {
        s_.keyDown[k] = true;
        s_.anyDown = true;
    }
    if (!down && s_.keyHeld[k]) s_.keyUp[k] = true;
    s_.keyHeld[k] = down;
}

void Input::ReleaseAll() {
    for (auto& t : s_.touches)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    s_.live.clear();
    // Lifted first, so the primary button's release below finds no held pointer and does not lift
    // it again.
    if (s_.pointerHeld) LiftPointer(s_.pointer.position);
    for (int b = 0; b < kButtons; ++b) MouseButton(b, false);
    for (int k = 1; k < kKeys; ++k) Key(static_cast<KeyCode>(k), false);
}

}  // namespace engine
