#pragma once

namespace engine {

// Where facilities plug into the frame. The order of modules within a step is fixed by these
// numbers, whatever order they were created in.
enum class ModuleOrder : int {
    StateOnly = 0,  // holds state for game code and does nothing in the frame (object pools)
    Physics = 100,
    Timers = 200,  // timers and per-frame streams
    Routines = 300,
    Tweens = 400,
    Invokes = 500,
    Scene3D = 600,  // cameras
    Canvas = 700,   // the UI over the 3D view
    ImmediateGui = 800,
    Audio = 900,
};

// A facility driven by the frame loop (physics, timers, tweens, the renderer...). Created on
// first use through Engine::Module<T>(), destroyed with the engine.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual ModuleOrder order() const = 0;
    // Step 2, once per frame after time has advanced and before the fixed steps: what every
    // component must see from the start of the frame (the UI takes the new presses).
    virtual void EarlyTick() {}
    // Step 3: once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep() {}
    // Step 5: once per frame, after Update and before LateUpdate.
    virtual void Tick() {}
    // Step 8: draw.
    virtual void Render() {}
    // Before a scene's objects are destroyed for a load.
    virtual void SceneUnloading() {}
};

}  // namespace engine
