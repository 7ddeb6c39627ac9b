#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

// A piece of behaviour or data attached to a game object. Hooks are called by the world:
// - Awake: once, when the object is first active in the hierarchy; other components of the same
//   template may not be awake yet, but they all exist.
// - OnEnable / OnDisable: whenever the component's effective state (enabled and object active) changes.
// - Start: once, before the component's first Update; every component of the scene is awake.
// - FixedUpdate: every fixed physics step, before the step.
// - Update, then LateUpdate of every component: once per frame while enabled and active.
// - OnTriggerEnter: once per new overlap of a trigger with one of this object's colliders.
// - OnGUI: while drawing the immediate-mode GUI.
// - OnDestroy: once, when the object or component is destroyed (only if it was awake).
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // Counts the times the component's effective state went off (disabled, its object deactivated
    // or destroyed): ties of timers compare it to notice a disable made after them.
    std::uint32_t disableCount() const { return disableCount_; }

    bool CompareTag(const std::string& tag) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base frame hooks do nothing but note that the component lacks them, so the world calls
    // each at most once: thousands of bills that never tick cost nothing per frame.
    virtual void FixedUpdate() { lacksHooks_ |= 1u << kFixedUpdateHook; }
    virtual void Update() { lacksHooks_ |= 1u << kUpdateHook; }
    virtual void LateUpdate() { lacksHooks_ |= 1u << kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnGUI() { lacksHooks_ |= 1u << kOnGuiHook; }

protected:
    // Components that never need frame hooks (the transform) keep out of the frame lists.
    explicit Component(bool receivesFrameHooks);

private:
    friend class GameObject;  // owns its components and attaches them
    friend class World;       // runs the hooks and keeps each component's lifecycle state
    enum FrameHook { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kOnGuiHook, kFrameHooks };

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledEffective_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    bool receivesFrameHooks_ = true;
    std::uint8_t lacksHooks_ = 0;                    // bits by FrameHook
    int hookIndex_[kFrameHooks] = {-1, -1, -1, -1};  // place in each of the world's hook lists
    std::uint32_t disableCount_ = 0;
};

}  // namespace engine
