#pragma once
#include <functional>
#include <map>

#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// Turns touches and the mouse into pointer events on UI objects. Every touch is a pointer of its
// own; the mouse counts only while no finger is on the screen (touch screens often report a
// mouse copy of the first finger).
class PointerRouter {
public:
    using Raycaster = std::function<Graphic*(Vector2 pixels)>;

    // Pixels a pressed pointer must travel before a drag begins.
    float dragThreshold = 10.0f;

    // Finds the targets of this frame's new presses before the components' Update, without
    // delivering anything, so IsPointerOverUI already knows them.
    void HitTestPresses(const Raycaster& raycast);
    // Reads this frame's Input and delivers the events; `raycast` gives the topmost target.
    void Process(const Raycaster& raycast);
    // Whether Process will ask for a target this frame: a press, a release or a lost finger.
    bool WillRaycast() const;
    // Forgets every pointer without sending anything (a scene unload).
    void Clear() {
        pointers_.clear();
        earlyHits_.clear();
    }
    // Whether the pointer is held and went down on a UI raycast target (game input that reads the
    // raw pointer can leave such presses to the UI); true from the frame it goes down, and in
    // the frame it lifts.
    bool IsPointerOverUI(int pointerId) const;

private:
    void Press(PointerEventData& p, const Raycaster& raycast);
    void Move(PointerEventData& p, Vector2 to);
    void Release(PointerEventData& p, const Raycaster& raycast, bool canceled);

    bool MousePressed() const;
    static bool Touching(int fingerId);

    std::map<int, PointerEventData> pointers_;  // by id: a fixed order
    std::map<int, bool> earlyHits_;             // presses of this frame not yet delivered
    bool mouseHeld_ = false;
};

}  // namespace engine
