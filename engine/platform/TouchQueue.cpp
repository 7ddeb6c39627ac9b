/*
 * Collects touches made by code in one static list and plays them into InputScript::Apply when
 * Feed is called. No lock guards the list, so its callers must share a thread.
 */
#include "engine/platform/TouchQueue.h"

namespace engine {

std::vector<InputScript::Event>& TouchQueue::pending() {
    static std::vector<InputScript::Event> events;
    return events;
}

void TouchQueue::Queue(InputScript::Event::Kind kind, int finger, Vector2 pixels) {
    InputScript::Event e;
    e.kind = kind;
    e.finger = finger;
    e.position = pixels;
    pending().push_back(e);
}

void TouchQueue::Down(int finger, Vector2 pixels) {
    Queue(InputScript::Event::Kind::Down, finger, pixels);
}

void TouchQueue::Move(int finger, Vector2 pixels) {
    Queue(InputScript::Event::Kind::Move, finger, pixels);
}

void TouchQueue::Up(int finger, Vector2 pixels) {
    Queue(InputScript::Event::Kind::Up, finger, pixels);
}

void TouchQueue::Feed() {
    std::vector<InputScript::Event> events;
    // Emptied before anything is applied, so a touch queued during Apply waits for the next Feed.
    events.swap(pending());
    for (const auto& e : events) InputScript::Apply(e);
}

}  // namespace engine
