#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace engine {

// The running engine: the platform, the world, the modules and the frame loop. One at a time;
// tests make a fresh one per case.
class Engine {
public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    explicit Engine(std::unique_ptr<Platform> platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    World& world() { return world_; }
    Platform& platform() { return *platform_; }

    // The facility of type T, created on first use.
    template <class T>
    T& Module() {
        for (auto& m : modules_)
            if (m.type == std::type_index(typeid(T))) return static_cast<T&>(*m.module);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddModule(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindModule() {
        for (auto& m : modules_)
            if (m.type == std::type_index(typeid(T))) return static_cast<T*>(m.module.get());
        return nullptr;
    }

    // One frame, in the order the whole game relies on (see Frame in Engine.cpp).
    void Frame();
    // Frames until the platform asks to quit, Quit() is called, or `maxFrames` (when >= 0) ran;
    // `afterFrame` (if set) runs after each one, once it is presented.
    void Run(int maxFrames = -1, const std::function<void()>& afterFrame = {});
    void Quit() { quit_ = true; }
    // How far game time has run into the next fixed step, 0 to 1: where interpolated bodies are drawn.
    float fixedStepFraction() const;
    bool quitRequested() const { return quit_; }
    // Draws without advancing anything (screenshots, a paused window).
    void RenderOnly();

private:
    struct Slot {
        std::type_index type;
        std::unique_ptr<EngineModule> module;
    };
    void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
    // Runs `step` once on every module there is when the pass begins, in their order.
    void EachModule(void (*step)(EngineModule&));
    void FixedSteps();
    void Render();

    static inline Engine* current_ = nullptr;

    std::unique_ptr<Platform> platform_;
    World world_;
    std::vector<Slot> modules_;
    std::vector<EngineModule*> passOrder_;  // modules_ as the passes walk it
    bool passOrderStale_ = false;
    int passDepth_ = 0;
    Connection unloadingListener_;
    float fixedAccumulator_ = 0.0f;
    bool quit_ = false;
};

}  // namespace engine
