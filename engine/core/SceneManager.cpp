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
    pending_ = buildIndex;
}

const Scene& SceneManager::GetActiveScene() {
    return active_;
}

bool SceneManager::loadPending() {
    return pending_ >= 0;
}

int SceneManager::AddUnloadingListener(Listener l) {
    unloading_.emplace_back(nextListener_, std::move(l));
    return nextListener_++;
}

int SceneManager::AddLoadedListener(Listener l) {
    loaded_.emplace_back(nextListener_, std::move(l));
    return nextListener_++;
}

void SceneManager::RemoveListener(int id) {
    std::erase_if(unloading_, [id](auto& p) { return p.first == id; });
    std::erase_if(loaded_, [id](auto& p) { return p.first == id; });
}

void SceneManager::ApplyPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    pending_ = -1;
    const Entry& entry = builders_.at(index);
    World& world = Engine::Current().world();
    if (active_.isLoaded) {
        auto listeners = unloading_;
        for (auto& [id, l] : listeners) l(active_);
        world.DestroyScene();
    }
    active_ = Scene{index, entry.name, true};
    Builder builder = entry.builder;  // the builder may register scenes itself
    world.BeginConstruction();
    try {
        builder();
    } catch (...) {
        world.EndConstruction();
        throw;
    }
    world.EndConstruction();
    auto listeners = loaded_;
    for (auto& [id, l] : listeners) l(active_);
}

void SceneManager::Reset() {
    builders_.clear();
    active_ = Scene{};
    pending_ = -1;
    unloading_.clear();
    loaded_.clear();
}

}  // namespace engine
