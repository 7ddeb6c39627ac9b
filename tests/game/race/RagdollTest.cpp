/*
 * Runs one RagdollHelper through a full swap between an animated model and its ragdoll. The scene
 * holds two small bone trees with matching names; after one Step the helper has paired them, and
 * the test then poses the model, activates the ragdoll, moves it and deactivates it again. Each
 * stage relies on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/race/RagdollHelper.h"
#include "tests/support/TestWorld.h"

using namespace game;

TEST(Ragdoll, TheRagdollTakesTheModelsPoseBoneByBoneAndGivesItsPlaceBack) {
    testing_support::TestWorld world;
    RagdollHelper* helper = nullptr;
    Transform *hips = nullptr, *arm = nullptr, *ragHips = nullptr, *ragArm = nullptr;
    world.LoadScene([&] {
        auto* root = GameObject::Create("Character");
        auto* model = GameObject::Create("Model", root->transform());
        hips = GameObject::Create("Hips", model->transform())->transform();
        arm = GameObject::Create("Arm", hips)->transform();
        GameObject::Create("Hat", model->transform());  // no twin: left out
        auto* ragdoll = GameObject::Create("Ragdoll", root->transform());
        ragHips = GameObject::Create("Hips", ragdoll->transform())->transform();
        ragArm = GameObject::Create("Arm", ragHips)->transform();
        for (Transform* bone : {ragHips, ragArm}) {
            bone->gameObject()->AddComponent<engine::BoxCollider>();
            bone->gameObject()->AddComponent<engine::Rigidbody>();
        }
        ragdoll->SetActive(false);
        helper = root->AddComponent<RagdollHelper>();
        helper->staticModel = Ref(model);
        helper->ragdollModel = Ref(ragdoll);
        helper->ragdollMainBone = Ref(ragHips);
    });
    world.Step();
    // Hips and Arm exist in both trees, so three model bones give two pairs. The parent's pair
    // comes before the child's.
    ASSERT_EQ(helper->conformity.size(), 2u);
    EXPECT_EQ(helper->conformity[0].first.get(), hips);
    EXPECT_EQ(helper->conformity[1].second.get(), ragArm);
    EXPECT_EQ(helper->ragdollRigidbody.size(), 2u);

    hips->SetPosition({1.0f, 1.0f, 2.0f});
    arm->SetPositionAndRotation({1.5f, 1.4f, 2.0f}, Quat::Euler(0.0f, 0.0f, 90.0f));
    // Frozen while the ragdoll is still inactive; the kinematic check below shows that activation
    // keeps the freeze.
    helper->FreezeRagdoll(true);
    helper->ActivateRagdoll();
    EXPECT_FALSE(helper->StaticModel()->activeSelf());
    EXPECT_TRUE(helper->RagdollModel()->activeSelf());
    // World positions are compared on the child bone, so an error in the hips' pose would show up
    // here too.
    EXPECT_LT(Vec3::Distance(ragArm->position(), arm->position()), 1e-4f);
    EXPECT_LT(Quat::Angle(ragArm->rotation(), arm->rotation()), 0.01f);
    EXPECT_TRUE(helper->ragdollRigidbody[0]->isKinematic());

    // Stands for a ragdoll that has slid away: from (4, 3, 9) the model takes x and z but stays at
    // y 0.
    ragHips->SetPosition({4.0f, 3.0f, 9.0f});
    helper->DeactivateRagdoll();
    EXPECT_TRUE(helper->StaticModel()->activeSelf());
    EXPECT_FALSE(helper->RagdollModel()->activeSelf());
    const Vector3 model = helper->StaticModel()->transform()->position();
    EXPECT_FLOAT_EQ(model.x, 4.0f);
    EXPECT_FLOAT_EQ(model.y, 0.0f) << "keeps its own height";
    EXPECT_FLOAT_EQ(model.z, 9.0f);
}
