/*
 * Drives a particle system through fixed frames of 0.05 s and checks its live particle count after
 * bursts, movement and stopping. The fixture turns continuous emission off, so a test switches on
 * just the source it measures. Time passes only in world.Step, which makes the expected counts
 * plain arithmetic on frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing::Test {
protected:
    ParticleSystem* Make() {
        GameObject* o = GameObject::Create("Fx");
        auto* p = o->AddComponent<ParticleSystem>();
        p->mesh = MeshBuilder::Box(Vector3(0.1f));
        p->SetSharedMaterial(std::make_shared<Material>());
        p->rateOverTime = 0.0f;
        p->startLifetime = 0.5f;
        return p;
    }
    testing_support::TestWorld world{0.05};
};

}  // namespace

TEST_F(ParticleSystemTest, BurstEmitsItsCountOnceAndParticlesDieOfAge) {
    auto* p = Make();
    p->loop = false;
    p->duration = 1.0f;
    p->bursts = {{0.1f, 30}};
    // One frame reaches 0.05 s, before the burst at 0.1 s; the next two reach 0.15 s, past it.
    world.Step(1);
    EXPECT_EQ(p->particleCount(), 0);
    world.Step(2);
    EXPECT_EQ(p->particleCount(), 30);
    world.Step(20);  // a second: longer than any life (at most 1.25 x 0.5 s)
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, DistanceEmissionFollowsTheDistanceTravelled) {
    auto* p = Make();
    p->rateOverDistance = 2.0f;
    p->startLifetime = 100.0f;
    // Runs a frame at the starting position before the moves begin; after that each 0.5 unit move
    // is worth 0.5 x 2 = 1 particle.
    world.Step();
    for (int i = 1; i <= 10; ++i) {
        p->transform()->SetPosition(Vector3(0, 0, i * 0.5f));
        world.Step();
    }
    EXPECT_EQ(p->particleCount(), 10);  // 5 units at 2 per unit
    world.Step(5);                      // standing still emits nothing
    EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearEmpties) {
    auto* p = Make();
    p->rateOverTime = 40.0f;
    p->startLifetime = 100.0f;
    world.Step(10);
    int n = p->particleCount();
    // 40 per second over 10 x 0.05 s is 20; one fewer is accepted.
    EXPECT_GE(n, 19);
    p->Stop();
    world.Step(10);
    EXPECT_EQ(p->particleCount(), n);
    std::vector<DrawItem> items;
    p->CollectDraws(items);
    EXPECT_EQ(static_cast<int>(items.size()), n);
    p->Stop(true);
    EXPECT_EQ(p->particleCount(), 0);
}
