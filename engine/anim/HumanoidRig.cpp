/*
 * Builds a blocky character from a tree of bone transforms with shared meshes hung on them, and
 * poses it by code, without animation clips. Create makes the bones, records their rest positions
 * and applies the idle pose. After that each Update picks a pose from the Animator's parameters,
 * evaluates it at a running clock, blends from the pose last shown and writes the result to the
 * bones. The blend always works on the stored angles and offsets, not on values read back from the
 * transforms.
 */
#include "engine/anim/HumanoidRig.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CharacterRenderer.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// These fit together so that the soles meet the root's origin: the leg joint sits at 0.86 - 0.04 =
// 0.82, the boot's centre 0.76 below it and its underside another 0.06 down, at 0. Changing one
// means checking the others.
constexpr float kHip = 0.86f;
constexpr float kLegLength = 0.78f;
constexpr float kTorsoHeight = 0.5f;
constexpr float kArmLength = 0.56f;

struct Shapes {
    std::shared_ptr<Mesh> pelvis = MeshBuilder::Box({0.42f, 0.22f, 0.26f});
    std::shared_ptr<Mesh> torso = MeshBuilder::Box({0.46f, kTorsoHeight, 0.28f});
    std::shared_ptr<Mesh> head = MeshBuilder::Sphere(0.2f, 8, 5);
    std::shared_ptr<Mesh> limb = MeshBuilder::Capsule(0.075f, kArmLength, 6);
    std::shared_ptr<Mesh> leg = MeshBuilder::Capsule(0.095f, kLegLength - 0.06f, 6);
    std::shared_ptr<Mesh> wrist = MeshBuilder::Cylinder(0.085f, 0.07f, 6);
    std::shared_ptr<Mesh> hand = MeshBuilder::Sphere(0.075f, 6, 4);
    std::shared_ptr<Mesh> boot = MeshBuilder::Box({0.17f, 0.12f, 0.28f});
};

// One set of meshes for every character, so all of them batch into the same draws.
const Shapes& SharedShapes() {
    // Built on the first call rather than at program start, and shared from then on, so no
    // character may alter these meshes.
    static const Shapes shapes;
    return shapes;
}

Matrix4x4 At(const Vector3& p) {
    return glm::translate(Matrix4x4(1.0f), p);
}

}  // namespace

GameObject* HumanoidRig::Create(Transform* parent, std::vector<std::shared_ptr<Material>> materials) {
    const Shapes& s = SharedShapes();
    GameObject* root = GameObject::Create("Character", parent);
    root->AddComponent<Animator>();
    auto* body = root->AddComponent<CharacterRenderer>();
    body->sharedMaterials = std::move(materials);
    auto* rig = root->AddComponent<HumanoidRig>();

    // Creates a joint under its parent and records it by index. The position is local to the
    // parent, so parents have to be made first.
    auto bone = [&](Bone b, const char* name, Transform* under, Vector3 at) {
        GameObject* o = GameObject::Create(name, under);
        o->transform()->SetLocalPosition(at);
        rig->bones_[b] = o->transform();
        return o->transform();
    };
    // Adds a mesh to the renderer's list with a fixed offset from its bone; no game object is made
    // for it.
    auto part = [&](Transform* on, const std::shared_ptr<Mesh>& mesh, CharacterSlot slot, Vector3 at) {
        body->parts.push_back({on, mesh, slot, At(at)});
    };
    Transform* pelvis = bone(Pelvis, "Pelvis", root->transform(), {0.0f, kHip, 0.0f});
    part(pelvis, s.pelvis, CharacterSlot::Pants, {0.0f, 0.0f, 0.0f});
    Transform* torso = bone(Torso, "Torso", pelvis, {0.0f, 0.08f, 0.0f});
    part(torso, s.torso, CharacterSlot::Body, {0.0f, kTorsoHeight * 0.5f, 0.0f});
    Transform* head = bone(Head, "Head", torso, {0.0f, kTorsoHeight, 0.0f});
    part(head, s.head, CharacterSlot::Head, {0.0f, 0.2f, 0.0f});
    for (int side = 0; side < 2; ++side) {
        // Mirrors the limb across the body: the left shoulder lands at x = -0.3 and the right one
        // at 0.3.
        float x = side == 0 ? -1.0f : 1.0f;
        Transform* arm = bone(side == 0 ? ArmL : ArmR, side == 0 ? "ArmL" : "ArmR", torso,
                              {0.3f * x, kTorsoHeight - 0.06f, 0.0f});
        // Arm parts lie below the joint, so turning the bone swings them from the shoulder rather
        // than about their own middle.
        part(arm, s.limb, CharacterSlot::Body, {0.0f, -kArmLength * 0.5f + 0.04f, 0.0f});
        part(arm, s.wrist, CharacterSlot::Wrists, {0.0f, -kArmLength + 0.1f, 0.0f});
        part(arm, s.hand, CharacterSlot::Hands, {0.0f, -kArmLength + 0.02f, 0.0f});
        Transform* leg =
            bone(side == 0 ? LegL : LegR, side == 0 ? "LegL" : "LegR", pelvis, {0.11f * x, -0.04f, 0.0f});
        part(leg, s.leg, CharacterSlot::Pants, {0.0f, -(kLegLength - 0.06f) * 0.5f, 0.0f});
        part(leg, s.boot, CharacterSlot::Boots, {0.0f, -kLegLength + 0.02f, 0.04f});
    }
    // Parented to the head, so whatever is attached here follows its tilt, while the label anchor
    // hangs on the root and stays put when the body bends or falls.
    GameObject* crown = GameObject::Create("CrownAnchor", head);
    crown->transform()->SetLocalPosition({0.0f, 0.46f, 0.0f});
    rig->crown_ = crown->transform();
    GameObject* label = GameObject::Create("LabelAnchor", root->transform());
    label->transform()->SetLocalPosition({0.0f, 2.3f, 0.0f});
    rig->label_ = label->transform();
    // Runs after all bones exist and dereferences each one, so a bone added to the enum also needs
    // a bone() call above.
    for (int b = 0; b < BoneCount; ++b) rig->rest_[b] = rig->bones_[b]->localPosition();
    rig->animator_ = root->GetComponent<Animator>();
    // Starts both ends of the blend from a real pose and shows it at once, so the character is
    // posed before its first Update.
    rig->shown_ = rig->from_ = rig->Evaluate(HumanoidPose::Idle, 0.0f);
    rig->Apply(rig->shown_);
    return root;
}

// The order of the tests is the priority when several flags are set: with Drown and Run both true,
// the result is Drown.
HumanoidPose HumanoidRig::Choose() {
    Animator* a = animator_.get();
    if (!a) return HumanoidPose::Idle;
    // Accepts Dancing as a trigger or as a flag and remembers it, since a consumed trigger reads
    // true only once. This comes before the Drown and Fail tests, so a trigger that arrives during
    // either is still taken and the dance shows when they clear.
    if (a->ConsumeTrigger("Dancing") || a->GetBool("Dancing")) dancing_ = true;
    if (a->GetBool("Drown")) return HumanoidPose::Drown;
    if (a->GetBool("Fail")) return HumanoidPose::Fail;
    if (dancing_) return HumanoidPose::Dancing;
    if (a->GetBool("Driving")) return HumanoidPose::Driving;
    if (a->GetBool("Jump")) return HumanoidPose::Jump;
    if (a->GetBool("Run")) return HumanoidPose::Run;
    return HumanoidPose::Idle;
}

// Depends only on the pose, the time and the run speed and changes no state, so Create can call it
// before any frame has run. Bones a case does not mention keep the defaults of PoseValues.
HumanoidRig::PoseValues HumanoidRig::Evaluate(HumanoidPose pose, float t) const {
    // Euler degrees per bone: +x swings a hanging limb back and leans the torso forward; +z
    // lifts the right arm sideways (the left one takes -z).
    PoseValues v;
    auto& e = v.euler;
    switch (pose) {
        case HumanoidPose::Idle: {
            float breathe = std::sin(t * 2.0f);
            e[Torso] = {breathe * 2.0f, 0, 0};
            e[ArmL] = {0, 0, -7.0f - breathe * 2.0f};
            e[ArmR] = {0, 0, 7.0f + breathe * 2.0f};
            break;
        }
        case HumanoidPose::Run: {
            // runCycleSpeed is in full strides per second. At 2, a time of 0.125 gives a quarter
            // cycle and s = 1: the left leg is 42 degrees back, the right one 42 forward, and each
            // arm opposes the leg on its side.
            float phase = t * runCycleSpeed * 2.0f * Mathf::PI;
            float s = std::sin(phase);
            e[Pelvis] = {0, s * 8.0f, 0};
            e[Torso] = {14.0f, -s * 10.0f, 0};
            e[Head] = {-10.0f, 0, 0};
            e[LegL] = {s * 42.0f, 0, 0};
            e[LegR] = {-s * 42.0f, 0, 0};
            e[ArmL] = {-s * 50.0f, 0, -10.0f};
            e[ArmR] = {s * 50.0f, 0, 10.0f};
            // The absolute value gives two bobs per stride: highest, at 0.07, as the legs pass
            // each other, and lowest at full stretch.
            v.pelvisOffset = {0, std::abs(std::cos(phase)) * 0.07f, 0};
            break;
        }
        case HumanoidPose::Jump:
            e[Torso] = {35.0f, 0, 0};
            e[ArmL] = {-165.0f, 0, -10.0f};
            e[ArmR] = {-165.0f, 0, 10.0f};
            e[LegL] = {20.0f, 0, 0};
            e[LegR] = {30.0f, 0, 0};
            v.pelvisOffset = {0, 0.15f, 0};
            break;
        case HumanoidPose::Driving:
            e[Torso] = {-8.0f, 0, 0};
            e[ArmL] = {-70.0f, 0, -8.0f};
            e[ArmR] = {-70.0f, 0, 8.0f};
            e[LegL] = {-88.0f, 0, -6.0f};
            e[LegR] = {-88.0f, 0, 6.0f};
            v.pelvisOffset = {0, -0.38f, 0};
            break;
        case HumanoidPose::Drown: {
            float wave = std::sin(t * 9.0f);
            e[Torso] = {-10.0f, 0, 0};
            e[Head] = {-25.0f, 0, 0};
            // The arms thrash in opposition: at wave = 1 the left is at -125 degrees and the right
            // at -175.
            e[ArmL] = {-150.0f + wave * 25.0f, 0, -25.0f};
            e[ArmR] = {-150.0f - wave * 25.0f, 0, 25.0f};
            e[LegL] = {wave * 20.0f, 0, 0};
            e[LegR] = {-wave * 20.0f, 0, 0};
            v.pelvisOffset = {0, -0.55f - 0.05f * std::sin(t * 3.0f), 0};
            break;
        }
        case HumanoidPose::Dancing: {
            float beat = std::sin(t * 7.0f);
            e[Pelvis] = {0, beat * 25.0f, beat * 6.0f};
            e[Torso] = {0, 0, -beat * 10.0f};
            e[Head] = {0, 0, beat * 12.0f};
            // Both arms subtract the beat, so they sway the same way instead of mirroring: at beat
            // = 1 they stand at -165 and 95 degrees.
            e[ArmL] = {0, 0, -130.0f - beat * 35.0f};
            e[ArmR] = {0, 0, 130.0f - beat * 35.0f};
            // The clamps let one leg kick at a time. At beat = 1 the left goes to -26 while the
            // right stays at 8; at beat = -1 the right goes to 26 and the left rests at -8.
            e[LegL] = {0, 0, -8.0f + std::max(beat, 0.0f) * -18.0f};
            e[LegR] = {0, 0, 8.0f + std::max(-beat, 0.0f) * 18.0f};
            v.pelvisOffset = {0, std::abs(beat) * 0.08f, 0};
            break;
        }
        case HumanoidPose::Fail:
            // Torso and legs hang under the pelvis, so this one rotation lays the whole body on
            // its back. The offset below then lowers the hips from 0.86 to 0.18.
            e[Pelvis] = {-82.0f, 0, 0};
            e[Head] = {-15.0f, 0, 0};
            e[ArmL] = {-20.0f, 0, -75.0f};
            e[ArmR] = {-20.0f, 0, 75.0f};
            e[LegL] = {-15.0f, 0, -12.0f};
            e[LegR] = {5.0f, 0, 12.0f};
            v.pelvisOffset = {0, -0.68f, -0.1f};
            break;
    }
    return v;
}

void HumanoidRig::Apply(const PoseValues& v) {
    for (int b = 0; b < BoneCount; ++b) {
        Transform* t = bones_[b].get();
        // A bone that no longer resolves is skipped, and the others are still posed.
        if (!t) continue;
        t->SetLocalRotation(Quat::Euler(v.euler[b]));
        // Set from the rest position rather than the current one, so offsets do not pile up from
        // frame to frame. The other bones only rotate.
        if (b == Pelvis) t->SetLocalPosition(rest_[b] + v.pelvisOffset);
    }
}

void HumanoidRig::Update() {
    // The Animator's speed scales the pose clock and the blend alike, so a speed of 0 freezes the
    // motion as well as a timed transition.
    const float dt = Time::deltaTime() * (animator_ ? animator_->speed : 1.0f);
    // Runs on through pose changes, so a cyclic pose may be entered at any point of its cycle; the
    // blend hides the difference.
    clock_ += dt;
    HumanoidPose next = Choose();
    if (next != pose_) {
        // Copies what is on screen, which may itself be half way through a blend, so a change that
        // interrupts another starts without a jump.
        from_ = shown_;
        pose_ = next;
        blend_ = 0.0f;
    }
    // A blend time of zero or less switches at once and avoids the division. With 0.2 s and a step
    // of 0.05 s the blend grows by 0.25 per frame and ends after four.
    blend_ = blendTime > 0.0f ? std::min(blend_ + dt / blendTime, 1.0f) : 1.0f;
    // Evaluated afresh each frame, so the blend heads for a moving target and a run already swings
    // while it fades in.
    PoseValues target = Evaluate(pose_, clock_);
    // Eases both ends of the transition: a blend of 0.25 gives a weight of about 0.16.
    float w = Mathf::SmoothStep(0.0f, 1.0f, blend_);
    // Angles are mixed as plain numbers, not along the shortest turn: an arm going from -165 in
    // Jump to -70 in Driving passes -117.5 at half weight.
    for (int b = 0; b < BoneCount; ++b)
        shown_.euler[b] = Vec3::LerpUnclamped(from_.euler[b], target.euler[b], w);
    shown_.pelvisOffset = Vec3::LerpUnclamped(from_.pelvisOffset, target.pelvisOffset, w);
    Apply(shown_);
}

}  // namespace engine
