#pragma once
// Named object pools ("CoinsPool"): copies of templates handed out and taken back for reuse.
//
//     auto& coins = ObjectPool::Get("CoinsPool");
//     GameObject* coin = coins.Take(coinTemplate);  // inactive
//     coin->transform()->SetParent(parent, false);
//     coin->SetActive(true);                          // Awake (first time) and OnEnable run here
//     ...
//     coins.Return(coin);                             // deactivated (OnDisable), kept for reuse
//
// Pools belong to the running engine. Their copies are ordinary scene objects: a scene load
// destroys them (unless kept with DontDestroyOnLoad) and the pool forgets them; so does
// destroying one by hand.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
// The pools' maps hold Ref<GameObject> by value.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class ObjectPool {
public:
    explicit ObjectPool(std::string name) : name_(std::move(name)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The pool of that name in the running engine, made on first use.
    static ObjectPool& Get(std::string_view name);
    // The pool if it exists, else null.
    static ObjectPool* Find(std::string_view name);

    const std::string& name() const { return name_; }

    // The template Take() uses when none is given.
    void SetTemplate(Prefab prefab) { template_ = std::move(prefab); }
    const Prefab& templateOf() const { return template_; }

    // A copy of `prefab`, inactive: the last one returned if the pool keeps one of that template
    // (templates are told apart by name), else a new one whose hooks wait for its activation. With
    // a parent, a reused copy is moved under it keeping its local values, and a new one is built
    // under it; without one, a reused copy stays where it was returned. Null (and an error in the
    // log) for a template without a builder.
    GameObject* Take(const Prefab& prefab, Transform* parent = nullptr);
    // From the pool's template.
    GameObject* Take(Transform* parent = nullptr) { return Take(template_, parent); }

    // Deactivates the object and keeps it for the next Take of its template. Null, a destroyed
    // object or one already in the pool: nothing happens. An object the pool did not hand out is
    // kept under the template name equal to its own name.
    void Return(GameObject* object);

    // Makes `count` inactive copies ahead of use.
    void Prewarm(const Prefab& prefab, int count);

    // Live copies waiting in the pool (of every template / of one).
    int freeCount() const;
    int freeCount(const Prefab& prefab) const;
    // Live copies handed out and not returned.
    int takenCount() const;
    bool Contains(const GameObject* object) const;

    // Destroys the copies waiting in the pool (the handed-out ones are left alone).
    void Clear();

private:
    struct Entry {
        Ref<GameObject> object;
        std::string key;
        bool free = false;
    };
    GameObject* Build(const Prefab& prefab, Transform* parent);
    void Prune() const;

    std::string name_;
    Prefab template_;
    // Every live copy the pool knows, by instance id.
    mutable std::unordered_map<int, Entry> entries_;
    // Free copies by template name, most recently returned last.
    mutable std::unordered_map<std::string, std::vector<Ref<GameObject>>> free_;
    std::size_t pruneAt_ = 16;
};

// Holds the named pools of the running engine.
class PoolRegistry final : public EngineModule {
public:
    ModuleOrder order() const override { return ModuleOrder::StateOnly; }
    ObjectPool& Get(std::string_view name);
    ObjectPool* Find(std::string_view name);

private:
    std::unordered_map<std::string, std::unique_ptr<ObjectPool>> pools_;
};

}  // namespace engine
