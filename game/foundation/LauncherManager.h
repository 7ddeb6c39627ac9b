#pragma once
// The launcher runs the start-up hooks of the components listed in its three lists, in a
// fixed order, and tells whether the application is still launching.
//
// In its set-up (AwakeSingletone, at its creation): the three lists are seen through their
// interfaces (all three conversions before any hook), then AwakeGlobal() of each globalAwakes entry
// runs while `inited` is false (the first launch of the application run only), then
// AwakeLauncher() of each awakes entry (every scene load); a 2-frame timer (engine/rx TimerFrame,
// made Global, so a reload within those frames does not end it) then sets `inited`. On its first
// frame: StartLauncher() of each starts entry. A listed component that does not implement its
// list's interface becomes an empty entry: an error naming it is logged at the conversion and the
// entry is skipped when the hooks run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Game.h"
#include "game/foundation/Singleton.h"

namespace game {

class ILauncherGlobalAwake {
public:
    virtual ~ILauncherGlobalAwake() = default;
    virtual void AwakeGlobal() = 0;
};

class ILauncherAwake {
public:
    virtual ~ILauncherAwake() = default;
    virtual void AwakeLauncher() = 0;
};

class ILauncherStart {
public:
    virtual ~ILauncherStart() = default;
    virtual void StartLauncher() = 0;
};

class LauncherManager : public Singleton<LauncherManager> {
public:
    // Set 2 frames after the first launch; never cleared while the application runs.
    static inline bool inited = false;

    // Filled by the scene builder.
    std::vector<engine::Ref<engine::Component>> globalAwakes;
    std::vector<engine::Ref<engine::Component>> awakes;
    std::vector<engine::Ref<engine::Component>> starts;
    // The same components through their interfaces, built at start-up.
    std::vector<engine::Ref<ILauncherGlobalAwake>> iGlobalAwakes;
    std::vector<engine::Ref<ILauncherAwake>> iAwakes;
    std::vector<engine::Ref<ILauncherStart>> iStarts;

    // True while `inited` is false.
    static bool IsAppLaunching() { return !inited; }

    void Start() override;

protected:
    void AwakeSingletone() override;
};

}  // namespace game
