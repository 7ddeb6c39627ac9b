#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Owns every game object and runs the component hooks of a frame. One world per Engine.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs `build` as a construction (a template or a scene being built): the objects it creates
    // get their hooks only when the outermost construction ends, in creation order, so the
    // builder can wire references first. The construction ends however `build` leaves.
    template <class F>
    auto Construct(F&& build) {
        struct Scope {
            World& world;
            ~Scope() { world.EndConstruction(); }
        } scope{*this};
        ++constructionDepth_;
        return build();
    }
    bool constructing() const { return constructionDepth_ > 0; }

    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void OnGUI();
    // Destroys what Destroy queued and is due; compacts the frame lists.
    void ProcessDestroyQueue(float now);

    void QueueDestroy(Object* object, float dueTime);
    void DestroyNow(Object* object);
    // Destroys every root not kept with DontDestroyOnLoad.
    void DestroyScene();
    // Destroys every root, survivors included (the engine is shutting down).
    void DestroyEverything();

    const std::vector<Transform*>& roots() const { return CompactRoots(); }
    // Whether the object or component still exists (a slow search, for error paths).
    bool Contains(const Object* object) const;
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // First component of type T on an active object, roots in order, each depth first.
    template <class T>
    T* FindObjectOfType() const {
        for (Transform* r : roots())
            if (auto* p = r->gameObject()->GetComponentInChildren<T>(false)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Transform* r : roots()) {
            auto sub = r->gameObject()->GetComponentsInChildren<T>(false);
            out.insert(out.end(), sub.begin(), sub.end());
        }
        return out;
    }

private:
    friend class GameObject;  // objects and components come and go through the world, which
    friend class Component;   // keeps the frame-hook lists, the pending starts and the roots
    friend class Transform;   // a reparented transform joins or leaves the roots

    void EndConstruction();
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void Register(Component* component);
    void Activate(GameObject* object);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void WakeComponent(Component* c);
    void Destroyed(Component* c);
    void DestroyGameObject(GameObject* object);
    void DestroyComponent(Component* component);
    void RunDestroyHooks(GameObject* object);
    void Free(GameObject* object);
    void CompactHooks();
    // A root leaves a hole that the next read of the list closes, so removing many roots (a scene
    // unload, reparenting a batch) stays linear.
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    std::vector<Transform*>& CompactRoots() const;
    void ReindexRoots() const;

    std::vector<std::unique_ptr<GameObject>> objects_;
    mutable std::vector<Transform*> roots_;  // creation order; null where removed
    mutable int rootHoles_ = 0;
    // Per frame hook, the components that may override it, in creation order; null where one was
    // destroyed or turned out not to override it.
    struct HookList {
        std::vector<Component*> items;
        int holes = 0;
    };
    HookList hooks_[Component::kFrameHooks];
    void RunHook(int hook, const char* name, void (Component::*call)());
    void DropFromHooks(Component* c);
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> pendingActivation_;
    struct Doomed {
        Ref<Object> object;
        float dueTime;
    };
    std::vector<Doomed> destroyQueue_;
    int constructionDepth_ = 0;
};

}  // namespace engine
