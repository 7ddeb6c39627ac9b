/*
 * Supplies the material colliders share by default and merges one surface value of two touching
 * colliders into the value for their contact.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

const std::shared_ptr<PhysicMaterial>& PhysicMaterial::Default() {
    static const std::shared_ptr<PhysicMaterial> instance = std::make_shared<PhysicMaterial>(kDefaultName);
    return instance;
}

float PhysicMaterial::CombineValues(float a, Combine ma, float b, Combine mb) {
    // With 0.6 in Average mode against 0.2 in Minimum mode, Minimum ranks higher and the result is
    // 0.2.
    switch (std::max(ma, mb)) {  // the enum is ordered by precedence
        case Combine::Maximum:
            return std::max(a, b);
        case Combine::Multiply:
            return a * b;
        case Combine::Minimum:
            return std::min(a, b);
        case Combine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
