#pragma once
// A headless engine for tests: build a scene, script input, step frames, record hook calls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeadlessPlatform.h"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(double frameTime = 1.0 / 60.0, int width = 540, int height = 960);
    ~TestWorld();

    engine::Engine& engine() { return *engine_; }
    engine::HeadlessPlatform& platform() { return *platform_; }
    engine::World& world() { return engine_->world(); }

    // Registers `builder` as scene 0 and loads it at the start of the next frame.
    void LoadScene(std::function<void()> builder);
    void Step(int frames = 1);
    // Steps until `done` holds or `maxFrames` ran; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000);
    void StepSeconds(double seconds);

    // Scripted touches, fed at the start of the next frame.
    void TouchDown(int finger, engine::Vector2 pixels);
    void TouchMove(int finger, engine::Vector2 pixels);
    void TouchUp(int finger, engine::Vector2 pixels);
    // The primary mouse button, likewise.
    void MouseDown(engine::Vector2 pixels);
    void MouseMove(engine::Vector2 pixels);
    void MouseUp(engine::Vector2 pixels);

    // Log lines of the given level or above since the world was made, as "level: message".
    const std::vector<std::string>& logs() const { return *logs_; }
    bool Logged(const std::string& fragment) const;

private:
    void Feed(engine::InputScript::Event::Kind kind, int finger, engine::Vector2 pixels);

    engine::HeadlessPlatform* platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<std::vector<std::string>> logs_;
    engine::Connection listener_;
};

// Hook calls of every CallRecorder, in order: "<object>.<Hook>".
class CallLog {
public:
    static std::vector<std::string>& calls();
    static void Clear() { calls().clear(); }
    // The recorded calls that start with `prefix`.
    static std::vector<std::string> Only(const std::string& prefix);
};

class CallRecorder : public engine::Component {
public:
    explicit CallRecorder(std::string label = {}) : label_(std::move(label)) {}
    std::function<void()> onUpdate;
    std::function<void()> onStart;
    std::function<void()> onAwake;

    void Awake() override {
        Record("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override {
        Record("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook);
    std::string label_;
};

}  // namespace testing_support
