/*
 * Builds Bullet shapes from the engine's collider descriptions, with the scale baked into the
 * dimensions. BuildShape passes each size through Checked, applies the scale and records the
 * thinness beside the shape. The scaled center is not part of the shape: ShapePose puts it into
 * the world pose instead.
 */
#include "engine/physics/BulletBridge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine::bullet {

namespace {
// Lower limit for extents, so that no shape is flat or empty.
constexpr float kMinExtent = 1e-4f;

float Checked(float value, const char* what, const Object* context) {
    if (!(value >= 0.0f)) {  // also catches NaN
        Debug::LogError(std::string("Collider ") + what + " must not be negative; using its absolute value",
                        context);
        // A size of -2 becomes 2; NaN becomes 0 and is then raised to kMinExtent.
        value = std::isnan(value) ? 0.0f : std::abs(value);
    }
    return std::max(value, kMinExtent);
}
}  // namespace

BuiltShape BuildShape(const ColliderShape& desc, const Vector3& scale, const Object* context) {
    BuiltShape out;
    switch (desc.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half(Checked(desc.size.x, "size", context), Checked(desc.size.y, "size", context),
                         Checked(desc.size.z, "size", context));
            // Bullet takes half extents: size 2 at scale 3 gives 3. The limit is applied again
            // because a scale near zero could flatten a checked size.
            half = glm::max(half * scale * 0.5f, Vector3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float thinnest = std::min({half.x, half.y, half.z});
            // The box keeps its outer size; a thin box needs a margin thinner than itself.
            box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
            out.thinness = thinnest;
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis scale sets its radius.
            float r = std::max(
                Checked(desc.radius, "radius", context) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
            out.shape = std::make_unique<btSphereShape>(r);
            out.thinness = r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            // Keeps the axis a valid index for scale[axis] below.
            int axis = std::clamp(desc.axis, 0, 2);
            float across = axis == 0   ? std::max(scale.y, scale.z)
                           : axis == 1 ? std::max(scale.x, scale.z)
                                       : std::max(scale.x, scale.y);
            float r = std::max(Checked(desc.radius, "radius", context) * across, kMinExtent);
            float length = Checked(desc.height, "height", context) * scale[axis];
            // Bullet's capsule height leaves out the two caps: radius 0.5 and height 2 at scale 1
            // give a cylinder of 1. At 0 only a sphere remains.
            float cylinder = std::max(length - 2.0f * r, 0.0f);
            if (axis == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            out.thinness = r;
            break;
        }
    }
    return out;
}

// The center is an offset in the object's own axes, so it is rotated before the position is added.
btTransform ShapePose(const Vector3& position, const Quaternion& rotation, const Vector3& scaledCenter) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * scaledCenter));
}

}  // namespace engine::bullet
