#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

Engine::Engine(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {
    assert(!current_ && "only one Engine may exist at a time");
    current_ = this;
    Time::Reset();
    Input::Reset();
    SceneManager::Reset();
    unloadingListener_ = SceneManager::AddUnloadingListener([this](const Scene&) {
        for (auto& m : modules_) m.module->SceneUnloading();
    });
}

Engine::~Engine() {
    world_.DestroyEverything();
    while (!modules_.empty()) modules_.pop_back();  // last created first: later modules may use earlier ones
    SceneManager::Reset();
    current_ = nullptr;
}

Engine& Engine::Current() {
    assert(current_ && "no Engine exists; create one (tests: use TestWorld) before touching the world");
    return *current_;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    ModuleOrder order = module->order();
    auto at = std::upper_bound(modules_.begin(), modules_.end(), order,
                               [](ModuleOrder o, const Slot& s) { return o < s.module->order(); });
    modules_.insert(at, Slot{type, std::move(module)});
    passOrderStale_ = true;
}

void Engine::EachModule(void (*step)(EngineModule&)) {
    // A module made during a pass (first use inside a step) joins at the next pass: inserted by
    // its order, it would otherwise shift the list under the pass and run a module twice. The
    // list is rebuilt only then, so a frame allocates nothing for its passes.
    if (passOrderStale_ && passDepth_ == 0) {
        passOrder_.clear();
        for (auto& m : modules_) passOrder_.push_back(m.module.get());
        passOrderStale_ = false;
    }
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } depth(passDepth_);
    const size_t count = passOrder_.size();
    for (size_t i = 0; i < count; ++i) step(*passOrder_[i]);
}

void Engine::Frame() {
    SceneManager::ApplyPendingLoad();  // a load asked for during the last frame happens here

    Input::BeginFrame();  // 1. platform events
    if (!platform_->PumpEvents()) quit_ = true;

    Time::Advance(platform_->FrameDeltaTime(), platform_->RealtimeNow());  // 2. time
    EachModule([](EngineModule& m) { m.EarlyTick(); });

    FixedSteps();  // 3. physics

    world_.RunPendingStarts();  // 4. starts, then updates
    world_.Update();

    EachModule([](EngineModule& m) { m.Tick(); });  // 5. timers, routines, tweens, invokes

    world_.LateUpdate();  // 6.

    world_.ProcessDestroyQueue(Time::time());  // 7.

    Render();  // 8.
}

void Engine::FixedSteps() {
    const float step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // A small tolerance keeps 50 steps per 50 frames of 1/50 s despite float rounding.
    while (fixedAccumulator_ >= step - 1e-6f && steps < kMaxFixedStepsPerFrame) {
        Time::BeginFixedStep();
        world_.FixedUpdate();
        EachModule([](EngineModule& m) { m.FixedStep(); });
        Time::EndFixedStep();
        fixedAccumulator_ -= step;
        ++steps;
    }
    // What could not be caught up is dropped rather than carried into a spiral.
    if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
}

float Engine::fixedStepFraction() const {
    const float step = Time::fixedDeltaTime();
    return std::clamp(fixedAccumulator_ / step, 0.0f, 1.0f);
}

void Engine::Render() {
    EachModule([](EngineModule& m) { m.Render(); });
    platform_->Present();
}

void Engine::RenderOnly() {
    Render();
}

void Engine::Run(int maxFrames, const std::function<void()>& afterFrame) {
    for (int frame = 0; !quit_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
        Frame();
        if (afterFrame) afterFrame();
    }
}

}  // namespace engine
