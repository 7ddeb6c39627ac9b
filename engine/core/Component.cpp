/*
 * Answers a component's queries through its game object, treating a missing object as inactive and
 * untagged, and routes enable changes to the world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::Component(bool receivesFrameHooks) : receivesFrameHooks_(receivesFrameHooks) {}
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->tag == tag;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_) gameObject_->transform()->TreeChanged();
    // Counted even while the object is inactive or the component is not yet awake.
    if (!value) ++disableCount_;
    // In these states only the flag changes; the world is told only for an awake, undestroyed
    // component on an active object.
    if (!gameObject_ || destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (value)
        gameObject_->world_->EnableComponent(this);
    else
        gameObject_->world_->DisableComponent(this);
}

}  // namespace engine
