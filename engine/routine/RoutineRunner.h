#pragma once
// The engine modules behind MonoBehaviour's routines and repeating calls. Game code does not use
// them directly; they are created on first use through Engine::Module<T>().
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/ReentrantList.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;

namespace detail {
// One started routine (and the routines it awaits, which share it).
struct RoutineState {
    enum class Wait : std::uint8_t { None, Frames, Seconds, Realtime, Until, While };

    Routine::Handle root;
    std::coroutine_handle<> leaf;     // the innermost routine, suspended at the current wait
    MonoBehaviour* owner = nullptr;   // null once the owner is gone
    std::uint32_t deactivations = 0;  // the owner object's deactivationCount() at the start

    Wait wait = Wait::None;
    int waitFrame = 0;  // Time::frameCount() when the wait began: it cannot end in that frame
    int framesLeft = 0;
    double remaining = 0.0;  // seconds
    std::function<bool()> condition;

    bool running = false;  // inside resume()
    bool stopped = false;  // asked to stop
    bool failed = false;   // threw
    bool ended = false;    // its frames are gone
};
}  // namespace detail

class RoutineRunner final : public EngineModule {
public:
    // Waits of seconds end once the time left is within this tolerance (float frame times summed
    // over many frames must not push a wait of exactly N frames' length to the next frame).
    static constexpr double kTimeTolerance = 1e-5;

    ~RoutineRunner() override;
    ModuleOrder order() const override { return ModuleOrder::Routines; }
    void Tick() override;

    Coroutine Start(MonoBehaviour* owner, Routine routine);
    void Stop(const Coroutine& routine);
    void StopAll(MonoBehaviour* owner);
    // The owner is being destroyed: stop its routines and forget it.
    void Forget(MonoBehaviour* owner);
    int count() const;

private:
    void Resume(detail::RoutineState& s);
    void Stop(detail::RoutineState& s);
    void Finish(detail::RoutineState& s);
    bool Ready(detail::RoutineState& s, int frame);

    ReentrantList<detail::RoutineState> states_;
};

class InvokeRunner final : public EngineModule {
public:
    ~InvokeRunner() override;
    ModuleOrder order() const override { return ModuleOrder::Invokes; }
    void Tick() override;

    void Add(MonoBehaviour* owner, std::string name, bool named, std::function<void()> callback, float delay,
             float period, bool repeat);
    void Cancel(MonoBehaviour* owner);
    void Cancel(MonoBehaviour* owner, std::string_view name);
    bool Pending(const MonoBehaviour* owner, std::string_view name) const;

private:
    struct Call {
        MonoBehaviour* owner = nullptr;
        std::string name;
        bool named = false;
        bool repeat = false;
        bool ended = false;  // cancelled, or a single call made
        float period = 0.0f;
        double remaining = 0.0;
        int frame = 0;
        std::function<void()> callback;
    };
    void CancelCall(Call& c);

    ReentrantList<Call, std::unique_ptr<Call>> calls_;
};

}  // namespace engine
