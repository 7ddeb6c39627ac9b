#pragma once
#include <memory>
#include <string>

namespace engine {

// Surface properties of a collider. Colliders share one instance of the default material until
// they are given their own; that instance is named kDefaultName ("Default") so code can tell a
// collider that still has it (compare the name, or the pointer with PhysicMaterial::Default()).
class PhysicMaterial {
public:
    // How the values of two touching materials are combined; when the two modes differ the
    // first in this order wins: Maximum, Multiply, Minimum, Average.
    enum class Combine { Average, Minimum, Multiply, Maximum };

    static constexpr const char* kDefaultName = "Default";

    explicit PhysicMaterial(std::string name = "New Material") : name(std::move(name)) {}

    // The instance every collider starts with (one per process; do not edit it, assign your own).
    static const std::shared_ptr<PhysicMaterial>& Default();

    // The value for a contact between `a` (mode ma) and `b` (mode mb).
    static float CombineValues(float a, Combine ma, float b, Combine mb);

    std::string name;
    // Bullet has a single friction coefficient: dynamicFriction is the one used; staticFriction is kept
    // for callers that read it.
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    Combine frictionCombine = Combine::Average;
    Combine bounceCombine = Combine::Average;
};

}  // namespace engine
