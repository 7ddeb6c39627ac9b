/*
 * Swaps an animated model for a ragdoll and back. Start pairs the bones by name and collects the
 * ragdoll's bodies; ActivateRagdoll and FreezeRagdoll work through those lists, so Start has to
 * run first.
 */
#include "game/race/RagdollHelper.h"

#include <functional>

#include "engine/core/GameObject.h"

namespace game {
namespace {

// Depth first, parents before children, `root` itself left out.
void EachDescendant(Transform* root, const std::function<void(Transform*)>& visit) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        visit(child);
        EachDescendant(child, visit);
    }
}

Transform* FindDescendant(Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        // The first match in depth-first order wins, so bones sharing a name all pair with the
        // same twin.
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void RagdollHelper::Start() {
    if (!staticModel || !ragdollModel) return;
    Transform* ragdoll = ragdollModel->transform();
    EachDescendant(staticModel->transform(), [&](Transform* bone) {
        if (Transform* twin = FindDescendant(ragdoll, bone->gameObject()->name))
            conformity.emplace_back(Ref<Transform>(bone), Ref<Transform>(twin));
    });
    for (auto* body : ragdollModel->GetComponentsInChildren<engine::Rigidbody>(true))
        ragdollRigidbody.emplace_back(body);
}

void RagdollHelper::ActivateRagdoll() {
    if (!staticModel || !ragdollModel) return;
    staticModel->SetActive(false);
    ragdollModel->SetActive(true);
    // Clears motion left over from an earlier activation.
    for (auto& body : ragdollRigidbody)
        if (body) body->SetVelocity({0.0f, 0.0f, 0.0f});
    ragdollModel->transform()->SetPosition(staticModel->transform()->position());
    // Start listed the pairs parents first. A child's world pose is therefore set after its
    // parent's, and moving the parent cannot disturb it afterwards.
    for (auto& [bone, twin] : conformity)
        if (bone && twin) twin->SetPositionAndRotation(bone->position(), bone->rotation());
}

void RagdollHelper::DeactivateRagdoll() {
    if (!staticModel || !ragdollModel) return;
    ragdollModel->SetActive(false);
    staticModel->SetActive(true);
    if (!ragdollMainBone) return;
    Transform* model = staticModel->transform();
    // Brings the model to where the ragdoll ended up, but keeps its own height, since the main
    // bone's height is not the model's.
    model->SetPosition({ragdollMainBone->position().x, model->position().y, ragdollMainBone->position().z});
}

void RagdollHelper::FreezeRagdoll(bool freeze) {
    for (auto& body : ragdollRigidbody)
        if (body) body->SetIsKinematic(freeze);
}

}  // namespace game
