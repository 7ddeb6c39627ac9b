/*
 * Resolves three component lists to hook interfaces, then calls the hooks at set-up and on the
 * first frame. Convert fills the interface lists that the hook loops read. The static inited flag
 * outlives the scene, which is how a reload is told from the first launch.
 */
#include "game/foundation/LauncherManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Observable.h"

namespace game {
namespace {

template <class I>
void Convert(const std::vector<engine::Ref<engine::Component>>& from, std::vector<engine::Ref<I>>& to,
             const char* list, const char* interfaceName) {
    for (const auto& ref : from) {
        engine::Component* c = ref.get();
        I* seen = c ? dynamic_cast<I*>(c) : nullptr;
        if (!seen)
            engine::Debug::LogError(std::string("LauncherManager: an entry of ") + list +
                                    (c ? " (" + c->gameObject()->name + ")" : std::string(" (missing)")) +
                                    " does not implement " + interfaceName + "; it is skipped");
        // A failed entry still takes a slot, so an index means the same component in both lists.
        to.push_back(seen ? engine::Ref<I>(seen, c) : engine::Ref<I>());
    }
}

}  // namespace

void LauncherManager::AwakeSingletone() {
    Convert(globalAwakes, iGlobalAwakes, "globalAwakes", "ILauncherGlobalAwake");
    Convert(awakes, iAwakes, "awakes", "ILauncherAwake");
    Convert(starts, iStarts, "starts", "ILauncherStart");

    // Read before the timer below is started, so the flag cannot change between these hooks.
    if (!inited) {
        for (size_t i = 0; i < iGlobalAwakes.size(); ++i)
            if (auto* hook = iGlobalAwakes[i].get()) hook->AwakeGlobal();
    }
    for (size_t i = 0; i < iAwakes.size(); ++i)
        if (auto* hook = iAwakes[i].get()) hook->AwakeLauncher();

    // The launch belongs to the app, not to this scene: a reload within these frames keeps it.
    engine::Observable::TimerFrame(2).Global().Subscribe([] { inited = true; });
}

void LauncherManager::Start() {
    // Each Ref is read just before its call, so an entry emptied by an earlier hook is passed
    // over.
    for (size_t i = 0; i < iStarts.size(); ++i)
        if (auto* hook = iStarts[i].get()) hook->StartLauncher();
}

}  // namespace game
