/*
 * Checks how animator state turns into the pose and look of a humanoid rig. The tests set flags or
 * triggers on the Animator, step the world so that the rig takes them up, then read the pose, a
 * bone angle or an anchor back from the rig. Nothing is expected of the rig until a step has run
 * after a change. The Animator's own flag and trigger rules are tested first, without a rig.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CharacterRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(Animator, FlagsHoldAndTriggersFireOnce) {
    testing_support::TestWorld world;
    auto* a = GameObject::Create("A")->AddComponent<Animator>();
    EXPECT_FALSE(a->GetBool("Run"));
    a->SetBool("Run", true);
    EXPECT_TRUE(a->GetBool("Run"));
    a->SetTrigger("Dancing");
    EXPECT_FALSE(a->GetBool("Dancing"));  // a trigger is not a flag of the same name
    // Consuming reports the trigger and clears it in one call, so a second reader gets false.
    EXPECT_TRUE(a->ConsumeTrigger("Dancing"));
    EXPECT_FALSE(a->ConsumeTrigger("Dancing"));
    a->SetTrigger("Jump");
    a->ResetTrigger("Jump");
    EXPECT_FALSE(a->IsTriggerSet("Jump"));
}

// Gives each test a new world with one rig in it. The two pointers belong to objects of that world
// and are borrowed here.
class HumanoidRigTest : public testing::Test {
protected:
    void SetUp() override {
        GameObject* root = HumanoidRig::Create(nullptr, {});
        rig = root->GetComponent<HumanoidRig>();
        animator = root->GetComponent<Animator>();
        world.Step();
    }
    testing_support::TestWorld world;
    HumanoidRig* rig = nullptr;
    Animator* animator = nullptr;
};

// Each row sets a flag together with the one ranked just below it, so the chain of rows fixes the
// whole order from Idle up to Drown.
TEST_F(HumanoidRigTest, PosesFollowTheFlagsByPriority) {
    struct Case {
        std::vector<const char*> flags;
        HumanoidPose expected;
    };
    const Case cases[] = {
        {{}, HumanoidPose::Idle},
        {{"Run"}, HumanoidPose::Run},
        {{"Run", "Jump"}, HumanoidPose::Jump},
        {{"Jump", "Driving"}, HumanoidPose::Driving},
        {{"Driving", "Fail"}, HumanoidPose::Fail},
        {{"Fail", "Drown"}, HumanoidPose::Drown},
    };
    for (const Case& c : cases) {
        // The animator is shared by all rows and flags hold until changed, so those of the
        // previous row must be cleared first.
        for (const char* f : {"Run", "Jump", "Driving", "Fail", "Drown"}) animator->SetBool(f, false);
        for (const char* f : c.flags) animator->SetBool(f, true);
        world.Step();
        EXPECT_EQ(rig->pose(), c.expected) << c.flags.size();
    }
}

TEST_F(HumanoidRigTest, DancingTriggerHoldsOverRunning) {
    animator->SetBool("Run", true);
    animator->SetTrigger("Dancing");
    world.Step();
    EXPECT_EQ(rig->pose(), HumanoidPose::Dancing);
    // The trigger was set once, so after 30 more frames the dance can no longer rest on a fresh
    // trigger, and Run is still on.
    world.Step(30);
    EXPECT_EQ(rig->pose(), HumanoidPose::Dancing);
}

TEST_F(HumanoidRigTest, ChangeOfPoseBlendsInsteadOfSnapping) {
    animator->SetBool("Driving", true);  // the legs swing forward to sit
    world.Step();
    float first = rig->bone(HumanoidRig::LegL)->localEulerAngles().x;
    world.StepSeconds(0.5);
    float settled = rig->bone(HumanoidRig::LegL)->localEulerAngles().x;
    // Seated legs point forward (-88 degrees, read back as 272); the first frame is partway there.
    EXPECT_NEAR(settled, 272.0f, 1.0f);
    // Angles read back in 0 to 360, so a leg at -20 degrees shows as 340. Near 0 is accepted too,
    // for a blend that has hardly begun; a snap to the seated pose would read about 272 and fail.
    EXPECT_TRUE(first < 0.5f || (first > 272.5f && first < 359.5f)) << first;
}

TEST_F(HumanoidRigTest, SixSlotsColourTheirParts) {
    auto* body = rig->gameObject()->GetComponent<CharacterRenderer>();
    for (int i = 0; i < CharacterRenderer::kSlotCount; ++i)
        body->sharedMaterials.push_back(std::make_shared<Material>("slot" + std::to_string(i)));
    std::vector<DrawItem> items;
    body->CollectDraws(items);
    std::vector<int> perSlot(CharacterRenderer::kSlotCount, 0);
    // Materials are matched by address, so each slot needs a material object of its own.
    for (const DrawItem& d : items)
        for (int i = 0; i < CharacterRenderer::kSlotCount; ++i)
            if (d.material == body->sharedMaterials[i].get()) ++perSlot[i];
    for (int i = 0; i < CharacterRenderer::kSlotCount; ++i) EXPECT_GT(perSlot[i], 0) << "slot " << i;
    EXPECT_GT(rig->crownAnchor()->position().y, 1.8f);
    EXPECT_GT(rig->labelAnchor()->position().y, rig->crownAnchor()->position().y);
}
