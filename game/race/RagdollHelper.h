#pragma once
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/MonoBehaviour.h"
#include "game/foundation/Game.h"

namespace game {

// Swaps a character's animated model for a physics ragdoll copy of it, posed as the model stood,
// and back.
class RagdollHelper : public engine::MonoBehaviour {
public:
    Ref<GameObject> staticModel;
    Ref<GameObject> ragdollModel;
    Ref<Transform> ragdollMainBone;
    // (static bone, ragdoll bone) of the same name.
    std::vector<std::pair<Ref<Transform>, Ref<Transform>>> conformity;
    std::vector<Ref<engine::Rigidbody>> ragdollRigidbody;

    GameObject* StaticModel() const { return staticModel.get(); }
    GameObject* RagdollModel() const { return ragdollModel.get(); }

    void ActivateRagdoll();
    void DeactivateRagdoll();
    void FreezeRagdoll(bool freeze);

    void Start() override;
};

}  // namespace game
