#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

int earlyTicks = 0;

struct Early final : EngineModule {
    ModuleOrder order() const override { return ModuleOrder::Physics; }
    void Tick() override { ++earlyTicks; }
};

// Made at the end of the order; its first tick brings up a module that sorts before it, as a
// click handler that reaches a facility for the first time does.
struct Late final : EngineModule {
    int ticks = 0;
    ModuleOrder order() const override { return ModuleOrder::ImmediateGui; }
    void Tick() override {
        ++ticks;
        Engine::Current().Module<Early>();
    }
};

}  // namespace

TEST(EngineModules, AModuleMadeDuringAStepJoinsAtTheNextOneAndRunsNobodyTwice) {
    testing_support::TestWorld world;
    Late& late = world.engine().Module<Late>();
    world.Step();
    EXPECT_EQ(late.ticks, 1);
    EXPECT_EQ(earlyTicks, 0);
    world.Step();
    EXPECT_EQ(late.ticks, 2);
    EXPECT_EQ(earlyTicks, 1);
}
