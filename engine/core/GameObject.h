#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

// A node of the scene: a transform, a tag, a layer and owned components. The world owns every
// game object; hold a Ref to one across frames.
class GameObject final : public Object {
public:
    // Creates an object owned by the world, as the last child of `parent` (or the last root).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    std::string tag = "Untagged";
    int layer() const { return layer_; }
    void SetLayer(int value);
    // Changes whenever the layer of any object does, so users of layers need not look at every
    // object each frame.
    static std::uint64_t layerVersion() { return layerVersion_; }

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable of every component whose effective state changes, inside the call.
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // Counts the times the object stopped being active in the hierarchy (ties of timers and
    // routines compare it to notice a deactivation even when the object is active again).
    std::uint32_t deactivationCount() const { return deactivationCount_; }
    bool isDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* p = As<T>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* p = As<T>(c.get())) out.push_back(p);
        return out;
    }
    // The component as a T, or null. A final class is matched by its exact type, which is much
    // cheaper than a dynamic_cast on the lookups that run every frame.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    static inline std::uint64_t layerVersion_ = 0;
    int layer_ = 0;
    friend class World;      // creates, activates and destroys objects
    friend class Transform;  // reaches the world through its object (roots)
    friend class Component;  // reaches the world through its object (SetEnabled)
    friend class Object;     // DontDestroyOnLoad marks the root
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Brings activeInHierarchy in line with the parent's state, running hooks where it changes.
    void RefreshHierarchyState(bool parentActive);

    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool pendingActivation_ = false;  // built inside a template; hooks wait until it is complete
    bool keepOnLoad_ = false;
    std::uint32_t deactivationCount_ = 0;
    int worldIndex_ = -1;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (auto* p = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
            return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto& c : components_)
        if (auto* p = As<T>(c.get())) out.push_back(p);
    for (int i = 0; i < transform_->childCount(); ++i) {
        auto sub = transform_->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<T>()) return p;
    return nullptr;
}

}  // namespace engine
