#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsEntry;

// What a collider is, in the collider's own space before the transform's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    int axis = 1;         // capsule: 0 = x, 1 = y, 2 = z
};

// A volume in the physics world. It takes part while it is enabled and its object is active;
// the layer is its object's. The transform's scale applies. A trigger reports overlaps
// (OnTriggerEnter) and never pushes; a solid collider collides when a dynamic body is involved.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);

    // Never empty: the default material until one is assigned (null assigns the default again).
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);

    // The enabled body on this object or the nearest parent that has one, or null.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Tells the world the geometry changed (subclasses call it from their setters).
    void ShapeChanged();

private:
    friend class PhysicsWorld;  // registers the collider again on its own when its body changes

    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    std::shared_ptr<PhysicMaterial> material_ = PhysicMaterial::Default();
    PhysicsWorld* world_ = nullptr;  // set while registered
    PhysicsEntry* entry_ = nullptr;
};

}  // namespace engine
