#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Animator;
class CharacterRenderer;
class GameObject;
class Transform;

enum class HumanoidPose { Idle, Run, Jump, Driving, Drown, Dancing, Fail };

// A low-poly character made of primitives on a small rig (pelvis, torso, head, arms, legs),
// posed every frame from its Animator: "Drown", then "Fail", then dancing ("Dancing" as a flag or
// a trigger, which holds once fired), "Driving", "Jump", "Run", else idle. A change of pose blends
// over blendTime. Its feet stand on the object's origin, facing +Z.
class HumanoidRig : public Component {
public:
    enum Bone { Pelvis, Torso, Head, ArmL, ArmR, LegL, LegR, BoneCount };

    // Builds a character under `parent`: an object with Animator, CharacterRenderer and this rig,
    // materials in the slot order pants, head, body, hands, boots, wrists.
    static GameObject* Create(Transform* parent, std::vector<std::shared_ptr<Material>> materials);

    float blendTime = 0.2f;
    float runCycleSpeed = 1.6f;  // strides per second

    HumanoidPose pose() const { return pose_; }
    Transform* bone(Bone b) const { return bones_[b].get(); }
    // Where a crown sits (on the head, follows it) and where a name label floats (above the
    // character, upright).
    Transform* crownAnchor() const { return crown_.get(); }
    Transform* labelAnchor() const { return label_.get(); }

    void Update() override;

private:
    struct PoseValues {
        std::array<Vector3, BoneCount> euler{};
        Vector3 pelvisOffset{0.0f};
    };
    HumanoidPose Choose();
    PoseValues Evaluate(HumanoidPose pose, float t) const;
    void Apply(const PoseValues& v);

    Ref<Animator> animator_;
    std::array<Ref<Transform>, BoneCount> bones_;
    std::array<Vector3, BoneCount> rest_{};
    Ref<Transform> crown_, label_;
    HumanoidPose pose_ = HumanoidPose::Idle;
    PoseValues from_;
    PoseValues shown_;
    float blend_ = 1.0f;
    float clock_ = 0.0f;
    bool dancing_ = false;
};

}  // namespace engine
