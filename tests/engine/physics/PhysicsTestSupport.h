/*
 * Builds named colliders in the current scene and records trigger contacts as text, so tests can
 * compare a whole contact sequence with a list of strings.
 */
#pragma once
// Small scene pieces shared by the physics tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Records "<own object> < <other collider's object>" for every trigger contact it receives.
struct ContactLog : engine::Component {
    explicit ContactLog(std::vector<std::string>* out) : out(out) {}
    // Not owned: the vector must be alive whenever a contact arrives. Several logs may share one
    // vector to record their common order.
    std::vector<std::string>* out;
    // Optional; runs after the line is appended, so the callback already finds its own contact in
    // the list.
    std::function<void(engine::Collider&)> onEnter;
    void OnTriggerEnter(engine::Collider& other) override {
        out->push_back(gameObject()->name + " < " + other.gameObject()->name);
        if (onEnter) onEnter(other);
    }
};

// The size is the full extent, not half: a height of 1 centred at y = -0.5 puts the top at y = 0.
inline engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                               bool trigger) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

// The radius is local and grows with the object's scale, so 0.5 at scale 2 acts as 1.
inline engine::GameObject* Sphere(const std::string& name, engine::Vector3 position, float radius,
                                  bool trigger = false) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    return go;
}

}  // namespace physics_test
