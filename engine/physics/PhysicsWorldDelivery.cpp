// Trigger contacts that began in a step, to the components of both colliders' objects (and of the
// bodies' objects), after the step: handlers may move, disable or destroy anything.
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

bool PhysicsWorld::Impl::Live(const Ref<Collider>& self, const Ref<Collider>& other) {
    return self && other && self->entry_ && other->entry_;
}

void PhysicsWorld::Impl::DeliverToObject(GameObject* target, const Ref<Collider>& self,
                                         const Ref<Collider>& other) {
    if (receivers.size() <= deliveryDepth)
        receivers.push_back(std::make_unique<std::vector<Ref<Component>>>());
    std::vector<Ref<Component>>& list = *receivers[deliveryDepth];
    list.clear();
    for (auto& c : target->components()) list.emplace_back(c.get());
    ++deliveryDepth;
    for (auto& r : list) {
        if (!Live(self, other)) break;  // a handler disabled or destroyed one of the pair
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            CallHook(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
    }
    --deliveryDepth;
    list.clear();
}

void PhysicsWorld::Impl::DeliverTo(const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!Live(self, other)) return;
    Ref<GameObject> own(self->gameObject());
    Rigidbody* rb = self->entry_->rigidbody;
    Ref<GameObject> bodyObject(rb && rb->gameObject() != own.get() ? rb->gameObject() : nullptr);
    DeliverToObject(own.get(), self, other);
    if (bodyObject && Live(self, other)) DeliverToObject(bodyObject.get(), self, other);
}

void PhysicsWorld::Impl::Deliver() {
    auto deliver = [this](std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& batch) {
        batch.swap(pending);
        for (auto& [a, b] : batch) {
            DeliverTo(a, b);
            DeliverTo(b, a);
        }
        batch.clear();
    };
    if (!delivering.empty()) {  // a handler stepped the world: its contacts go in a batch of their own
        std::vector<std::pair<Ref<Collider>, Ref<Collider>>> nested;
        deliver(nested);
    } else {
        deliver(delivering);
    }
}

}  // namespace engine
