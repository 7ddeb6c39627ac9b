/*
 * Builds scene nodes and keeps their effective active state, running component hooks when it
 * changes. Create hands a new object to the world, gives it a Transform and links it under a
 * parent or among the roots. Attach stores a component and wakes it at once if the object is live.
 * SetActive leads to RefreshHierarchyState, which handles the components first and then the
 * children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n) : Object(std::move(n)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = Engine::Current().world();
    GameObject* go = world.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    // transform_ is still null while the Transform itself is attached, which is why Attach tests
    // it before calling TreeChanged.
    go->transform_ = go->AddComponent<Transform>();
    if (parent) {
        go->transform_->SetParent(parent, false);
    } else {
        world.AddRoot(go->transform_);
    }
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->name = name;
    components_.push_back(std::move(component));
    if (transform_) transform_->TreeChanged();
    if (c->receivesFrameHooks_) world_->Register(c);
    if (!pendingActivation_ && activeInHierarchy_) {
        // Waking may destroy the component, so the Ref is tested before c is touched again.
        Ref<Component> alive(c);
        world_->WakeComponent(c);
        if (alive && c->enabled_) world_->EnableComponent(c);
    }
}

void GameObject::SetLayer(int value) {
    if (layer_ == value) return;
    layer_ = value;
    ++layerVersion_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroying_) return;
    activeSelf_ = value;
    // A root counts as having an active parent, so its own flag decides.
    Transform* p = transform_->parent();
    RefreshHierarchyState(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshHierarchyState(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // An unchanged result ends the walk: below a child switched off by itself, nothing is visited
    // when the parent toggles.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    transform_->TreeChanged();
    if (!now) ++deactivationCount_;
    Ref<GameObject> self(this);
    if (!pendingActivation_ && !destroying_) {
        // Hooks may add or destroy components: walk by index and re-check.
        for (size_t i = 0; i < components_.size() && self; ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (now) {
                Ref<Component> alive(c);
                if (!c->awoken_) world_->WakeComponent(c);
                if (alive && c->enabled_ && !c->enabledEffective_) world_->EnableComponent(c);
            } else if (c->enabledEffective_) {
                world_->DisableComponent(c);
            }
        }
    }
    if (!self || activeInHierarchy_ != now) return;  // a hook changed the state again; it ran its own pass
    // Copied because hooks run in one child can move or destroy its siblings.
    std::vector<Ref<Transform>> kids(transform_->children_.begin(), transform_->children_.end());
    for (auto& k : kids)
        if (k && k->parent_ == transform_) k->gameObject()->RefreshHierarchyState(activeInHierarchy_);
}

}  // namespace engine
