/*
 * Keeps scene builders by index and swaps scenes in two steps. LoadScene only records the wanted
 * index, which must already be registered. ApplyPendingLoad later tells the unloading listeners,
 * destroys the old scene, runs the new builder and tells the loaded listeners.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* r : Engine::Current().world().roots()) out.push_back(r->gameObject());
    return out;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    builders_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
    if (!builders_.contains(buildIndex)) {
        Debug::LogError("LoadScene: no scene has build index " + std::to_string(buildIndex) +
                        "; register its builder with SceneManager::Register first");
        return;
    }
    // A later request replaces an earlier one: 1 then 2 before the next apply loads only 2.
    pending_ = buildIndex;
}

const Scene& SceneManager::GetActiveScene() {
    return active_;
}

bool SceneManager::loadPending() {
    return pending_ >= 0;
}

Connection SceneManager::AddUnloadingListener(Listener l) {
    return unloading_.AddListener(std::move(l));
}

Connection SceneManager::AddLoadedListener(Listener l) {
    return loaded_.AddListener(std::move(l));
}

void SceneManager::ApplyPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    // Cleared before the listeners and builder run, so a LoadScene made by one of them stays
    // pending for the next call.
    pending_ = -1;
    const Entry& entry = builders_.at(index);
    World& world = Engine::Current().world();
    if (active_.isLoaded) {
        unloading_.Invoke(active_);
        world.DestroyScene();
    }
    // Set before building, so GetActiveScene already gives the new scene inside the builder.
    active_ = Scene{index, entry.name, true};
    Builder builder = entry.builder;  // the builder may register scenes itself
    world.Construct(builder);
    loaded_.Invoke(active_);
}

void SceneManager::Reset() {
    builders_.clear();
    active_ = Scene{};
    pending_ = -1;
    unloading_.RemoveAllListeners();
    loaded_.RemoveAllListeners();
}

}  // namespace engine
