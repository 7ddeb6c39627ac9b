/*
 * Drives a real engine on a headless platform, so that tests advance time frame by frame. Scenes
 * and input are only queued by their calls and take effect when a later step runs a frame. Log
 * lines go to a list owned by the world, while hook calls go to one static list shared by every
 * recorder in the process, which each new world empties.
 */
#include "tests/support/TestWorld.h"

#include <mutex>

#include "engine/core/Input.h"

namespace testing_support {

TestWorld::TestWorld(double frameTime, int width, int height)
    : logs_(std::make_shared<std::vector<std::string>>()) {
    auto platform = std::make_unique<engine::HeadlessPlatform>(frameTime, width, height);
    // The engine takes ownership of the platform, so this raw pointer is valid only while
    // `engine_` lives.
    platform_ = platform.get();
    engine_ = std::make_unique<engine::Engine>(std::move(platform));
    // The listener holds its own share of the list, so the list lasts as long as the callback
    // does.
    auto logs = logs_;
    listener_ =
        engine::Debug::AddListener([logs](engine::LogType t, const std::string& m, const std::string&) {
            // Indexed by the numeric value of LogType, so the order must match that enum.
            static const char* names[] = {"log", "warning", "error", "exception"};
            // Tests may log from several threads; they read the lines once those have joined.
            static std::mutex mutex;
            std::lock_guard lock(mutex);
            logs->push_back(std::string(names[static_cast<int>(t)]) + ": " + m);
        });
    CallLog::Clear();
}

TestWorld::~TestWorld() {
    // Destroying the engine first keeps the log listener and its list in place during teardown.
    engine_.reset();
}

void TestWorld::LoadScene(std::function<void()> builder) {
    engine::SceneManager::Register(0, "Test", std::move(builder));
    engine::SceneManager::LoadScene(0);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame();
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame.
bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_->Frame();
    }
    return done();
}

void TestWorld::StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 3 s at 1/60 s gives 180 even if the quotient falls
    // just below it.
    int frames = static_cast<int>(seconds / platform_->FrameDeltaTime() + 0.5);
    Step(frames);
}

void TestWorld::Feed(engine::InputScript::Event::Kind kind, int finger, engine::Vector2 p) {
    engine::InputScript::Event e;
    e.time = platform_->RealtimeNow();
    e.kind = kind;
    e.finger = finger;
    e.position = p;
    platform_->script().Add(e);
}

using Kind = engine::InputScript::Event::Kind;
void TestWorld::TouchDown(int f, engine::Vector2 p) {
    Feed(Kind::Down, f, p);
}
void TestWorld::TouchMove(int f, engine::Vector2 p) {
    Feed(Kind::Move, f, p);
}
void TestWorld::TouchUp(int f, engine::Vector2 p) {
    Feed(Kind::Up, f, p);
}
void TestWorld::MouseDown(engine::Vector2 p) {
    Feed(Kind::MouseDown, 0, p);
}
void TestWorld::MouseMove(engine::Vector2 p) {
    Feed(Kind::MouseMove, 0, p);
}
void TestWorld::MouseUp(engine::Vector2 p) {
    Feed(Kind::MouseUp, 0, p);
}

bool TestWorld::Logged(const std::string& fragment) const {
    for (auto& l : *logs_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

std::vector<std::string>& CallLog::calls() {
    static std::vector<std::string> c;
    return c;
}

std::vector<std::string> CallLog::Only(const std::string& prefix) {
    std::vector<std::string> out;
    // `rfind` with position 0 can match only at the start, which makes this a prefix test.
    for (auto& c : calls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

void CallRecorder::Record(const char* hook) {
    CallLog::calls().push_back((label_.empty() ? gameObject()->name : label_) + "." + hook);
}

}  // namespace testing_support
