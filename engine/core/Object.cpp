/*
 * Gives each object its id and the liveness token its Refs share, and hands building and
 * destruction to the current engine's world.
 */
#include "engine/core/Object.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object(std::string n)
    : name(std::move(n)), token_(std::make_shared<detail::LiveToken>()), instanceId_(nextInstanceId++) {
    token_->object = this;
}

Object::~Object() {
    // Refs may outlive the object but share this token, so from here their get() returns null, not
    // a dangling pointer.
    token_->object = nullptr;
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Debug::LogError("Instantiate: the template '" + prefab.name + "' has no builder");
        return nullptr;
    }
    return Engine::Current().world().Construct([&] { return prefab.build(parent); });
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    // A negative delay counts as 0; a delay of 2 asked for at time 5 is queued for 7.
    Engine::Current().world().QueueDestroy(object, Time::time() + (delay > 0.0f ? delay : 0.0f));
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Engine::Current().world().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    // Null ends here too, since dynamic_cast of null yields null.
    if (!go) return;
    go->transform()->root()->gameObject()->keepOnLoad_ = true;
}

}  // namespace engine
