/*
 * Keeps deactivated game objects for reuse, in named pools held by a registry module of the
 * engine. Take hands out a free copy or builds one, and Return deactivates an object and puts it
 * back. Within a pool, free_ lists the waiting copies by prefab name, so prefabs with the same
 * name share copies, while entries_ records by instance id whether an object is free or taken. The
 * two must agree; references to destroyed objects linger in both until they are pruned or skipped.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Creates the pool on first request. The map holds pointers, so a returned reference stays valid
// as more pools are added.
ObjectPool& PoolRegistry::Get(std::string_view name) {
    auto it = pools_.find(std::string(name));
    if (it != pools_.end()) return *it->second;
    auto owned = std::make_unique<ObjectPool>(std::string(name));
    ObjectPool& ref = *owned;
    pools_.emplace(std::string(name), std::move(owned));
    return ref;
}

ObjectPool* PoolRegistry::Find(std::string_view name) {
    auto it = pools_.find(std::string(name));
    return it == pools_.end() ? nullptr : it->second.get();
}

ObjectPool& ObjectPool::Get(std::string_view name) {
    return Engine::Current().Module<PoolRegistry>().Get(name);
}

// Unlike Get, this creates neither registry nor pool, and gives null when there is no current
// engine.
ObjectPool* ObjectPool::Find(std::string_view name) {
    if (!Engine::HasCurrent()) return nullptr;
    auto* registry = Engine::Current().FindModule<PoolRegistry>();
    return registry ? registry->Find(name) : nullptr;
}

GameObject* ObjectPool::Build(const Prefab& prefab, Transform* parent) {
    // Deactivated inside the construction, so no hook runs until the taker activates it.
    Prefab inactive{prefab.name, [&prefab](Transform* p) {
                        GameObject* root = prefab.build(p);
                        if (root) root->SetActive(false);
                        return root;
                    }};
    GameObject* root = Object::Instantiate(inactive, parent);
    if (!root) return nullptr;
    // Copies destroyed with their scene leave entries behind: drop them as the map doubles, so a
    // pool that builds a few copies every run does not grow for ever.
    if (entries_.size() >= pruneAt_) {
        Prune();
        // With 10 entries left, the next prune comes at 36; the added 16 keeps a small pool from
        // pruning at every build.
        pruneAt_ = 2 * entries_.size() + 16;
    }
    entries_[root->GetInstanceID()] = Entry{Ref<GameObject>(root), prefab.name, false};
    return root;
}

// The copy returned last goes out first, still inactive: activating it is the caller's part. A
// null parent leaves a reused copy under the parent it has.
GameObject* ObjectPool::Take(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Debug::LogError("ObjectPool '" + name_ + "': the template '" + prefab.name + "' has no builder");
        return nullptr;
    }
    auto it = free_.find(prefab.name);
    if (it != free_.end()) {
        auto& list = it->second;
        while (!list.empty()) {
            Ref<GameObject> ref = list.back();
            list.pop_back();
            GameObject* go = ref.get();
            // Destroyed copies stay in the list until met here, so popping goes on until a live
            // one turns up.
            if (!go || go->isDestroying()) continue;
            auto e = entries_.find(go->GetInstanceID());
            if (e != entries_.end()) e->second.free = false;
            if (parent) go->transform()->SetParent(parent, false);
            return go;
        }
    }
    return Build(prefab, parent);
}

// Also adopts objects the pool did not build, filed under their own name. Returning an object
// twice has no further effect, so it cannot be listed and handed out twice.
void ObjectPool::Return(GameObject* object) {
    if (!object || object->isDestroying()) return;
    auto [it, added] =
        entries_.try_emplace(object->GetInstanceID(), Entry{Ref<GameObject>(object), object->name, false});
    Entry& e = it->second;
    if (!added && e.object.get() != object)
        e = Entry{Ref<GameObject>(object), object->name, false};  // id reused
    if (e.free) return;
    e.free = true;
    free_[e.key].push_back(e.object);
    // Comes last because deactivation may run hooks that call the pool: a nested Return of this
    // object stops at the free flag, and the entry is not touched afterwards.
    object->SetActive(false);
}

// Adds count copies to those already there; zero or less adds none. Build leaves them inactive and
// recorded as taken, so they only need marking and listing as free.
void ObjectPool::Prewarm(const Prefab& prefab, int count) {
    if (!prefab) return;
    for (int i = 0; i < count; ++i)
        if (GameObject* go = Build(prefab, nullptr)) {
            entries_[go->GetInstanceID()].free = true;
            free_[prefab.name].push_back(Ref<GameObject>(go));
        }
}

// Const so that the counting methods can call it first and count only objects that still exist.
void ObjectPool::Prune() const {
    std::erase_if(entries_, [](const auto& kv) { return !kv.second.object; });
    for (auto& [key, list] : free_) std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
}

int ObjectPool::freeCount() const {
    Prune();
    int n = 0;
    for (auto& [key, list] : free_) n += static_cast<int>(list.size());
    return n;
}

int ObjectPool::freeCount(const Prefab& prefab) const {
    Prune();
    auto it = free_.find(prefab.name);
    return it == free_.end() ? 0 : static_cast<int>(it->second.size());
}

int ObjectPool::takenCount() const {
    Prune();
    int n = 0;
    for (auto& [id, e] : entries_)
        if (!e.free) ++n;
    return n;
}

bool ObjectPool::Contains(const GameObject* object) const {
    if (!object) return false;
    auto it = entries_.find(object->GetInstanceID());
    // The object is compared as well as the id, since an entry left by a destroyed object may
    // carry a reused id.
    return it != entries_.end() && it->second.free && it->second.object.get() == object;
}

// Destroys only the free copies; taken ones keep their entries and can still be returned. The
// copies are gathered and the lists emptied first, so hooks run by the destruction cannot disturb
// the loop.
void ObjectPool::Clear() {
    std::vector<Ref<GameObject>> doomed;
    for (auto& [key, list] : free_)
        for (auto& r : list)
            if (r) doomed.push_back(r);
    free_.clear();
    for (auto& r : doomed) {
        // Destroying one copy may already have taken this one with it.
        if (!r) continue;
        entries_.erase(r->GetInstanceID());
        Object::Destroy(r.get());
    }
}

}  // namespace engine
