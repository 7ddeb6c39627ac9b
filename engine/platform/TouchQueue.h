#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/InputScript.h"

namespace engine {

// Touches made by a program rather than a hand (a pilot playing the game): queued at any time,
// they reach Input in the platform step of the next frame, after the device's own events, exactly
// as a finger's would. Every platform backend feeds the queue.
class TouchQueue {
public:
    static void Down(int finger, Vector2 pixels);
    static void Move(int finger, Vector2 pixels);
    static void Up(int finger, Vector2 pixels);
    // Hands the queued touches to Input, in the order they were queued, and empties the queue.
    static void Feed();
    static bool empty() { return pending().empty(); }
    static void Clear() { pending().clear(); }

private:
    static void Queue(InputScript::Event::Kind kind, int finger, Vector2 pixels);
    static std::vector<InputScript::Event>& pending();
};

}  // namespace engine
